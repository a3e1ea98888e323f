#pragma once

#include "settings/own_statistics.h"

namespace vorlin {

// The user's own statistics in the preferences: read whole, written whole in one replacement of
// the file, so that a crash never leaves half a game counted.
struct OwnStatisticsStore {
    // What is stored; a figure that was not usable as stored is mended (see
    // OwnStatisticsEntries::FromEntries) with one log line each.
    static OwnStatistics Read();
    static void RecordDecidedGame(const DecidedGame& game);
    // Back to no games at all.
    static void Reset();
};

}  // namespace vorlin
