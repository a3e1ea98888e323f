#pragma once

#include <optional>

#include "rules/game_type.h"

namespace vorlin {

// The user's record in one variant, over the decided games against the computer. "Best" is by
// the variant's rule: the highest final score of a regular game, the lowest of a reverse one.
struct VariantRecord {
    int played = 0;
    int won = 0;
    std::optional<int> bestScore;  // none before the first game
    std::optional<int> worstScore;

    friend bool operator==(const VariantRecord&, const VariantRecord&) = default;
};

// The user's own statistics, kept on the device. Streaks run across both variants.
struct OwnStatistics {
    VariantRecord regular;
    VariantRecord reverse;
    int longestStreak = 0;  // the most wins in a row
    int currentStreak = 0;  // the wins since the last loss

    friend bool operator==(const OwnStatistics&, const OwnStatistics&) = default;

    const VariantRecord& Of(GameType variant) const;
    VariantRecord& Of(GameType variant);
};

// What a decided game adds: its variant, whether the user won it, the user's final score.
struct DecidedGame {
    GameType variant = GameType::regular;
    bool won = false;
    int userScore = 0;
};

// Final scores outside this range are no game's: a stored one is damage.
inline constexpr int kHighestFinalScore = 999;

// Whether score a is better than b by the variant's rule (a lower score wins a reverse game).
bool IsBetterScore(GameType variant, int a, int b);

// The statistics with one more decided game. Counts stop at the largest int; a score is
// clamped into 0..kHighestFinalScore.
OwnStatistics WithDecidedGame(OwnStatistics statistics, const DecidedGame& game);

// The share of won games in whole percent, rounded half up; none before the first game.
std::optional<int> WinRatePercent(const VariantRecord& record);

}  // namespace vorlin
