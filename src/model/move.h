#pragma once

#include <optional>
#include <vector>

#include "model/card.h"

namespace vorlin {

class Player;

// One played move. takenCards is absent for a discard, present (possibly empty) for a take.
struct Move {
    const Player* player = nullptr;
    Card card;
    std::optional<Cards> takenCards;

    Move() = default;
    Move(const Player* player, Card card, std::optional<Cards> takenCards)
        : player(player), card(card), takenCards(std::move(takenCards)) {}

    bool IsDiscard() const { return !takenCards.has_value(); }
};

using Moves = std::vector<Move>;

}  // namespace vorlin
