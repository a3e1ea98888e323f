#pragma once

#include <string>

#include "settings/language.h"
#include "settings/own_statistics.h"

namespace vorlin {

// One line of the statistics table: what the figure is, then its value in each variant.
struct FigureLine {
    std::string label;
    std::string regular;
    std::string reverse;

    friend bool operator==(const FigureLine&, const FigureLine&) = default;
};

// Every text of the statistics screen. A figure not known yet (a score before the first game,
// the win rate of no games) shows as "–".
struct OwnStatisticsTexts {
    std::string title;
    FigureLine header;  // no label; the variants' names
    FigureLine played;
    FigureLine won;
    FigureLine winRate;  // "67%"
    FigureLine bestScore;
    FigureLine worstScore;
    std::string longestStreak;  // "Longest winning streak: 3"
    std::string currentStreak;
    std::string note;  // which games count, and what best means in each variant
};

OwnStatisticsTexts ComposeOwnStatisticsTexts(const OwnStatistics& statistics, Language language);

}  // namespace vorlin
