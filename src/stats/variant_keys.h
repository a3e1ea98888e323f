#pragma once

#include <string>

#include "rules/game_type.h"

namespace vorlin {

// The statistics kinds that name the variant.
const std::string& GamesStartedKind(GameType variant);
const std::string& EndScoreKind(GameType variant);

}  // namespace vorlin
