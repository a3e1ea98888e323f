#pragma once

#include <optional>
#include <vector>

#include "model/card.h"
#include "model/position.h"

namespace vorlin {

// One played move: the seat that made it, the card played and, for a take, the table cards it
// took. takenCards is absent for a discard, present (possibly empty) for a take.
struct Move {
    Position player = Position::bottom;
    Card card;
    std::optional<Cards> takenCards;

    Move() = default;
    Move(Position player, Card card, std::optional<Cards> takenCards)
        : player(player), card(card), takenCards(std::move(takenCards)) {}

    bool IsDiscard() const { return !takenCards.has_value(); }
    friend bool operator==(const Move&, const Move&) = default;
};

using Moves = std::vector<Move>;

// The seat's latest take among the moves; none when it has only discarded.
inline std::optional<Move> LastTakeOf(const Moves& moves, Position seat) {
    for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
        if (move->player == seat && !move->IsDiscard()) return *move;
    }
    return std::nullopt;
}

}  // namespace vorlin
