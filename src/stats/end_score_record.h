#pragma once

#include <string>

#include "rules/players.h"

namespace vorlin {

// "WIN: R4. 104:71. 12/20": the outcome for the user, the number of single games, both running
// scores (user first) and the finished and played games.
std::string GetEndScoreRecordText(bool userLost, const Players& players, int gamesFinished,
                                  int gamesPlayed);

}  // namespace vorlin
