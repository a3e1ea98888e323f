/*
 * Chooses between two lists that Player holds and returns a reference, not a copy.
 */
#include "text/opponent_names.h"

#include "rules/player.h"

namespace vorlin {

const std::vector<std::string_view>& OpponentNamesFor(Language language) {
    return language == Language::english ? Player::foreignPlayerNames : Player::domesticPlayerNames;
}

}  // namespace vorlin
