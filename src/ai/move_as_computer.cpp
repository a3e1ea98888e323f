/*
 * Turns the computer's best take into positions to touch, or falls back on its discard with no
 * table card selected.
 */
#include "ai/move_as_computer.h"

#include "ai/computer_discard.h"
#include "ai/computer_move.h"
#include "rules/variant_rules.h"

namespace vorlin {

TouchedMove ChooseMoveAsTheComputer(const Cards& hand, const Cards& table, GameType variant,
                                    RandomEngine& random) {
    TouchedMove move;
    const auto best = GetBestComputerMoveForTaking(hand, table, variant);
    if (!best || best->cards.empty()) {
        move.handPosition =
            static_cast<std::size_t>(GetComputerCardIndexForDiscard(variant, hand, table, random));
        return move;
    }
    // A rule that completes takes needs no table card touched.
    if (!RulesOf(variant).completesTakes) {
        // Each table position is used once, so equal cards in a take get different positions. The
        // positions follow the order of the take's cards, not of the table, and a card that
        // matches no free position adds none.
        std::vector<bool> chosen(table.size(), false);
        for (const Card& card : best->cards) {
            for (std::size_t i = 0; i < table.size(); ++i) {
                if (!chosen[i] && table[i].EqualTo(card)) {
                    chosen[i] = true;
                    move.tablePositions.push_back(i);
                    break;
                }
            }
        }
    }
    move.handPosition = static_cast<std::size_t>(best->computerCardIndex);
    return move;
}

}  // namespace vorlin
