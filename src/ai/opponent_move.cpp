/*
 * Picks a seat's move by its strength. The normal move is both a choice of its own and the way out
 * of the switch.
 */
#include "ai/opponent_move.h"

#include "ai/computer_discard.h"
#include "ai/computer_move.h"
#include "ai/gentle_player.h"
#include "ai/player_view.h"

namespace vorlin {

ChosenMove ChooseNormalMove(const Cards& hand, const Cards& table, GameType variant,
                            RandomEngine& random) {
    if (!table.empty()) {
        const auto best = GetBestComputerMoveForTaking(hand, table, variant);
        if (best && !best->cards.empty()) {
            return {static_cast<std::size_t>(best->computerCardIndex), best->cards};
        }
    }
    // Reached when the table is empty or the best move takes nothing; only this path passes random
    // on.
    const int index = GetComputerCardIndexForDiscard(variant, hand, table, random);
    return {static_cast<std::size_t>(index), std::nullopt};
}

ChosenMove ChooseOpponentMove(OpponentStrength strength, const Match& match, Position seat,
                              RandomEngine& random, const StrongSearch& search) {
    const Cards& hand = match.At(seat).cards;
    switch (strength) {
        case OpponentStrength::strong:
            // The single draw from random seeds the whole search, so the seat's guesses follow
            // from the state of the match's engine at this point.
            return ChooseStrongMove(MakePlayerView(match, seat), random(), search);
        case OpponentStrength::gentle:
            return ChooseGentleMove(hand, match.GetMappedTableCards(), match.GetVariant(), random);
        case OpponentStrength::normal:
            break;
    }
    return ChooseNormalMove(hand, match.GetMappedTableCards(), match.GetVariant(), random);
}

}  // namespace vorlin
