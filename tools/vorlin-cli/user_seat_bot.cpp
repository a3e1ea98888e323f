#include "user_seat_bot.h"

#include <string>

#include "ai/user_seat_move.h"

namespace vorlin::cli {

void UserSeatBot::PlayMove(const Match& match, RandomEngine& random) {
    // Marks left from a refused take would change the move: clear them first.
    for (std::size_t i = 0; i < match.GetTableCards().size(); ++i) {
        if (match.GetTableCards()[i].isSelected) Touch("TableCards", i);
    }
    const TouchedMove move = ToTouches(ChooseUserSeatMove(level_, match, random), match);
    for (std::size_t position : move.tablePositions) Touch("TableCards", position);
    Touch("BPCards", move.handPosition);
}

void UserSeatBot::Touch(const char* container, std::size_t position) {
    const std::size_t shown = driver_.Require(container).ChildCount();
    if (position >= shown || !driver_.TouchChild(container, position)) {
        throw BotError(std::string("card ") + std::to_string(position) + " of " + container +
                       " could not be touched (" + std::to_string(shown) + " shown)");
    }
}

}  // namespace vorlin::cli
