#pragma once

#include <string>

#include "settings/language.h"

namespace vorlin {

// A readable name for the other device's player, from its player id: always the same name for
// the same id, a first name of the language's list.
std::string OnlineOpponentName(const std::string& playerId, Language language);

}  // namespace vorlin
