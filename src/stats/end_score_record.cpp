/*
 * Builds a one-line game result, in which the number after R is the length of the bottom player's
 * list of single-game points.
 */
#include "stats/end_score_record.h"

namespace vorlin {

std::string GetEndScoreRecordText(bool userLost, const Players& players, int gamesFinished,
                                  int gamesPlayed) {
    // The std::string is needed because two character pointers cannot be added. A loss after three
    // single games at 60 to 90 gives "LOSS: R3. 60:90. 5/9" with 5 of 9 games finished.
    return std::string(userLost ? "LOSS" : "WIN") + ": R" +
           std::to_string(players.bottom.singleGamePoints.size()) + ". " +
           std::to_string(players.bottom.allGamesPoints) + ":" +
           std::to_string(players.top.allGamesPoints) + ". " + std::to_string(gamesFinished) + "/" +
           std::to_string(gamesPlayed);
}

}  // namespace vorlin
