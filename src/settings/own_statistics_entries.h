#pragma once

#include <string>
#include <vector>

#include "engine/prefs/prefs_format.h"
#include "settings/own_statistics.h"

namespace vorlin {

// The own statistics as preference entries, one integer a figure ("VORLIN.ownStats.regularWon",
// "VORLIN.ownStats.longestStreak", ...); a score is missing until its variant's first game.
struct OwnStatisticsEntries {
    // Every key the statistics use, for reading and for a reset.
    static const std::vector<std::string>& Keys();

    static engine::PrefsEntries ToEntries(const OwnStatistics& statistics);

    struct Read {
        OwnStatistics statistics;
        std::vector<std::string> problems;  // one line per figure that was not usable as stored
    };
    // The statistics from what the store holds under Keys() (other keys are ignored). A figure
    // of the wrong kind or out of range is not trusted: a count below 0 reads as 0, a text as
    // missing, a score outside 0..kHighestFinalScore as missing, more wins than games as many
    // as the games, a streak longer than the wins as long as the wins, a current streak longer
    // than the longest as long as the longest; best and worst the wrong way round are swapped.
    static Read FromEntries(const engine::PrefsEntries& stored);
};

}  // namespace vorlin
