#pragma once

#include "match/match.h"
#include "settings/own_statistics_store.h"
#include "settings/player_prefs_utils.h"

namespace vorlin {

// What the usage statistics hear of the match: games started and decided, and refused takes.
// Fire and forget: nothing here waits, and nothing of it is shown but the user's own
// statistics, from the menu.
struct MatchStatistics {
    // The variant's start counter, and the no-network one when the device is offline.
    static void OnGameStarted(GameType variant);
    // A refused take of three or more table cards ("5 4 3 => Q").
    static void OnTakeRefused(const Card& played, const Cards& selectedTableCards);
    // The finished-games counter, the end-score record and the won or lost counter; and, for a
    // game against the computer, the user's own statistics on the device.
    static void OnGameDecided(const Match& match, PlayerPrefsUtils& prefs,
                              OwnStatisticsStore& ownStatistics);
};

}  // namespace vorlin
