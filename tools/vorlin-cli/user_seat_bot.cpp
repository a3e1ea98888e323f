/*
 * Plays one turn at the user's seat by touching cards on the headless screen. PlayMove clears
 * leftover selections, has a move chosen and touches the table cards before the hand card.
 * ToTouches turns a chosen take into table positions, and Touch carries out each touch or throws
 * BotError.
 */
#include "user_seat_bot.h"

#include <string>

#include "ai/move_as_computer.h"
#include "ai/opponent_move.h"

namespace vorlin::cli {

void UserSeatBot::PlayMove(const Match& match, RandomEngine& random) {
    // Marks left from a refused take would change the move: clear them first.
    for (std::size_t i = 0; i < match.GetTableCards().size(); ++i) {
        if (match.GetTableCards()[i].isSelected) Touch("TableCards", i);
    }
    const TouchedMove move =
        strength_ == OpponentStrength::normal
            ? ChooseMoveAsTheComputer(match.GetPlayers().bottom.cards, match.GetMappedTableCards(),
                                      match.GetVariant(), random)
            : ToTouches(ChooseOpponentMove(strength_, match, Position::bottom, random), match);
    for (std::size_t position : move.tablePositions) Touch("TableCards", position);
    Touch("BPCards", move.handPosition);
}

TouchedMove UserSeatBot::ToTouches(const ChosenMove& chosen, const Match& match) {
    TouchedMove move;
    move.handPosition = chosen.handIndex;
    // A rule that completes takes makes the take by itself: nothing is selected.
    if (chosen.IsDiscard() || match.Rules().completesTakes) return move;
    const Cards table = match.GetMappedTableCards();
    // Positions follow the order of the take, not of the table: a take naming the third table
    // card, then the first, gives 2, 0.
    for (const Card& card : *chosen.take) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i].EqualTo(card)) move.tablePositions.push_back(i);
        }
    }
    return move;
}

void UserSeatBot::Touch(const char* container, std::size_t position) {
    // Counted before the touch, so that a position past the last child never reaches TouchChild
    // and the error can tell how many cards were shown.
    const std::size_t shown = driver_.Require(container).ChildCount();
    if (position >= shown || !driver_.TouchChild(container, position)) {
        throw BotError(std::string("card ") + std::to_string(position) + " of " + container +
                       " could not be touched (" + std::to_string(shown) + " shown)");
    }
}

}  // namespace vorlin::cli
