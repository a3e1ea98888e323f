/*
 * Adds decided games to the user's figures and works out the win rate. The functions hold no
 * state: WithDecidedGame changes its own copy of the statistics and returns it, so the caller must
 * store the result. Which of two scores is better comes from the variant's rules alone.
 */
#include "settings/own_statistics.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "rules/variant_rules.h"

namespace vorlin {

namespace {
int OneMore(int count) {
    return count < std::numeric_limits<int>::max() ? count + 1 : count;
}

std::optional<int> Better(GameType variant, std::optional<int> kept, int score) {
    if (!kept || IsBetterScore(variant, score, *kept)) return score;
    return kept;
}

// The arguments are swapped against Better: the new score is taken when the kept one beats it. In
// a regular game with 40 kept, a 30 replaces it and a 50 does not.
std::optional<int> Worse(GameType variant, std::optional<int> kept, int score) {
    if (!kept || IsBetterScore(variant, *kept, score)) return score;
    return kept;
}
}  // namespace

const VariantRecord& OwnStatistics::Of(GameType variant) const {
    return variant == GameType::reverse ? reverse : regular;
}

VariantRecord& OwnStatistics::Of(GameType variant) {
    return variant == GameType::reverse ? reverse : regular;
}

bool IsBetterScore(GameType variant, int a, int b) {
    return RulesOf(variant).Prefers(a, b);
}

OwnStatistics WithDecidedGame(OwnStatistics statistics, const DecidedGame& game) {
    VariantRecord& record = statistics.Of(game.variant);
    const int score = std::clamp(game.userScore, 0, kHighestFinalScore);
    record.played = OneMore(record.played);
    record.bestScore = Better(game.variant, record.bestScore, score);
    record.worstScore = Worse(game.variant, record.worstScore, score);
    if (game.won) {
        record.won = OneMore(record.won);
        statistics.currentStreak = OneMore(statistics.currentStreak);
        // The current streak is raised first, so a record run counts this win too.
        statistics.longestStreak = std::max(statistics.longestStreak, statistics.currentStreak);
    } else {
        statistics.currentStreak = 0;
    }
    return statistics;
}

std::optional<int> WinRatePercent(const VariantRecord& record) {
    if (record.played <= 0) return std::nullopt;
    // The check above keeps the upper bound positive, as clamp needs its bounds in order.
    const std::int64_t won = std::clamp(record.won, 0, record.played);
    // Adding half the divisor before dividing rounds half up: 1 win in 8 games is (200 + 8) / 16 =
    // 13, for 12.5 percent. The 64-bit product keeps large counts from overflowing.
    return static_cast<int>((won * 200 + record.played) / (2 * std::int64_t{record.played}));
}

}  // namespace vorlin
