#pragma once

#include "match/match.h"
#include "multiplayer/session.h"
#include "settings/own_statistics_store.h"
#include "settings/player_prefs_utils.h"
#include "stats/fb_database_manager.h"

namespace vorlin {

// What the usage statistics hear of the match: games started and decided, and refused takes.
// Fire and forget: nothing here waits, and nothing of it is shown but the user's own
// statistics, from the menu.
class MatchStatistics {
  public:
    // The app's statistics and preferences, which outlive this.
    MatchStatistics(FBDatabaseManager& database, PlayerPrefsUtils& prefs,
                    OwnStatisticsStore& ownStatistics, const Session& session)
        : database_(database), prefs_(prefs), ownStatistics_(ownStatistics), session_(session) {}

    // The variant's start counter, and the no-network one when the device is offline.
    void OnGameStarted(GameType variant);
    // A refused take of three or more table cards ("5 4 3 => Q").
    void OnTakeRefused(const Card& played, const Cards& selectedTableCards);
    // The finished-games counter, the end-score record and the won or lost counter; and, for a
    // game against the computer, the user's own statistics on the device.
    void OnGameDecided(const Match& match);

  private:
    FBDatabaseManager& database_;
    PlayerPrefsUtils& prefs_;
    OwnStatisticsStore& ownStatistics_;
    const Session& session_;
};

}  // namespace vorlin
