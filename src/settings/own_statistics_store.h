#pragma once

#include "settings/own_statistics.h"

namespace engine {
class PrefsStore;
}

namespace vorlin {

// The user's own statistics in the preferences: read whole, written whole in one replacement of
// the file, so that a crash never leaves half a game counted.
class OwnStatisticsStore {
  public:
    // The store outlives this.
    explicit OwnStatisticsStore(engine::PrefsStore& store) : store_(store) {}

    // What is stored; a figure that was not usable as stored is mended (see
    // OwnStatisticsEntries::FromEntries) with one log line each.
    OwnStatistics Read() const;
    void RecordDecidedGame(const DecidedGame& game);
    // Back to no games at all.
    void Reset();

  private:
    engine::PrefsStore& store_;
};

}  // namespace vorlin
