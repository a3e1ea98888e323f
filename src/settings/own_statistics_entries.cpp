/*
 * Translates the user's statistics to preference entries and back, mending damaged figures on the
 * way in. ToEntries and FromEntries build their keys with the same helpers, so the two sides
 * agree. Reading goes through one EntryReader, which collects a note for each mended figure, and
 * limits are read before the figures they bound: games played before games won, wins before the
 * longest streak, and that before the current one.
 */
#include "settings/own_statistics_entries.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vorlin {

namespace {

// Has to stay above the streak keys, which are built from it during start-up in the order of
// definition.
const std::string kPrefix = "VORLIN.ownStats.";

// The variant's ToString text is part of the stored key, so changing it would make the figures
// kept so far look absent.
std::string VariantKey(GameType variant, const char* figure) {
    return kPrefix + std::string(ToString(variant)) + figure;
}

std::string PlayedKey(GameType variant) {
    return VariantKey(variant, "Played");
}
std::string WonKey(GameType variant) {
    return VariantKey(variant, "Won");
}
std::string BestKey(GameType variant) {
    return VariantKey(variant, "BestScore");
}
std::string WorstKey(GameType variant) {
    return VariantKey(variant, "WorstScore");
}
const std::string kLongestStreakKey = kPrefix + "longestStreak";
const std::string kCurrentStreakKey = kPrefix + "currentStreak";

constexpr GameType kVariants[] = {GameType::regular, GameType::reverse};

// Reads the figures one by one and notes what had to be mended.
class EntryReader {
  public:
    explicit EntryReader(const engine::PrefsEntries& stored) : stored_(stored) {}

    // An absent figure is read as 0 without a note, which is the normal state before the first
    // game.
    int Count(const std::string& key) {
        const std::optional<int> value = Integer(key);
        if (!value) return 0;
        if (*value < 0) {
            Note(key, "holds " + std::to_string(*value) + ", below 0; read as 0");
            return 0;
        }
        return *value;
    }

    // A score out of range becomes none and is not clamped, since a made-up 0 or 999 would pass
    // for a real best or worst score.
    std::optional<int> Score(const std::string& key) {
        const std::optional<int> value = Integer(key);
        if (value && (*value < 0 || *value > kHighestFinalScore)) {
            Note(key, "holds " + std::to_string(*value) + ", no final score; set aside");
            return std::nullopt;
        }
        return value;
    }

    // Mends a figure that cannot exceed another one.
    int AtMost(const std::string& key, int value, int limit, const std::string& limitName) {
        if (value <= limit) return value;
        Note(key, "holds " + std::to_string(value) + ", more than the " + std::to_string(limit) +
                      " " + limitName + "; read as " + std::to_string(limit));
        return limit;
    }

    void Note(const std::string& key, const std::string& what) {
        problems.push_back("\"" + key + "\" " + what);
    }

    std::vector<std::string> problems;

  private:
    // Absence is silent, a text in place of a number is noted; both come back as none.
    std::optional<int> Integer(const std::string& key) {
        const auto found = stored_.find(key);
        if (found == stored_.end()) return std::nullopt;
        if (const int* value = std::get_if<int>(&found->second)) return *value;
        Note(key, "holds a text, not a number; set aside");
        return std::nullopt;
    }

    // A reference, so the entries must outlive the reader.
    const engine::PrefsEntries& stored_;
};

VariantRecord ReadRecord(EntryReader& reader, GameType variant) {
    VariantRecord record;
    record.played = reader.Count(PlayedKey(variant));
    // Played is the limit and is read first: 12 won of 10 played becomes 10. When played itself is
    // unusable and read as 0, won drops to 0 with it.
    record.won = reader.AtMost(WonKey(variant), reader.Count(WonKey(variant)), record.played,
                               "games played");
    record.bestScore = reader.Score(BestKey(variant));
    record.worstScore = reader.Score(WorstKey(variant));
    // Needs both scores; equal ones are left alone. A regular record with best 40 and worst 70 is
    // swapped to 70 and 40.
    if (record.bestScore && record.worstScore &&
        IsBetterScore(variant, *record.worstScore, *record.bestScore)) {
        reader.Note(BestKey(variant), "is worse than the worst score; the two are swapped");
        std::swap(record.bestScore, record.worstScore);
    }
    return record;
}

}  // namespace

const std::vector<std::string>& OwnStatisticsEntries::Keys() {
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (GameType variant : kVariants) {
            all.insert(all.end(),
                       {PlayedKey(variant), WonKey(variant), BestKey(variant), WorstKey(variant)});
        }
        all.insert(all.end(), {kLongestStreakKey, kCurrentStreakKey});
        return all;
    }();
    return keys;
}

engine::PrefsEntries OwnStatisticsEntries::ToEntries(const OwnStatistics& statistics) {
    engine::PrefsEntries entries;
    for (GameType variant : kVariants) {
        const VariantRecord& record = statistics.Of(variant);
        entries[PlayedKey(variant)] = record.played;
        entries[WonKey(variant)] = record.won;
        // A missing score writes no entry, and Score reads the absent key back as none. A caller
        // that merges these entries into older ones has to drop the old score key itself.
        if (record.bestScore) entries[BestKey(variant)] = *record.bestScore;
        if (record.worstScore) entries[WorstKey(variant)] = *record.worstScore;
    }
    entries[kLongestStreakKey] = statistics.longestStreak;
    entries[kCurrentStreakKey] = statistics.currentStreak;
    return entries;
}

OwnStatisticsEntries::Read OwnStatisticsEntries::FromEntries(const engine::PrefsEntries& stored) {
    EntryReader reader(stored);
    OwnStatistics statistics;
    statistics.regular = ReadRecord(reader, GameType::regular);
    statistics.reverse = ReadRecord(reader, GameType::reverse);
    // Two counts near the largest int would overflow when added as int, so the sum is made in 64
    // bits and capped.
    const int wins = static_cast<int>(
        std::min<std::int64_t>(std::int64_t{statistics.regular.won} + statistics.reverse.won,
                               std::numeric_limits<int>::max()));
    // No streak can be longer than all wins together: with 3 and 2 games won, a stored longest
    // streak of 8 becomes 5.
    statistics.longestStreak =
        reader.AtMost(kLongestStreakKey, reader.Count(kLongestStreakKey), wins, "games won");
    // Bounded by the mended longest streak, not the stored one; in that example a current streak
    // of 6 also becomes 5.
    statistics.currentStreak =
        reader.AtMost(kCurrentStreakKey, reader.Count(kCurrentStreakKey), statistics.longestStreak,
                      "wins of the longest streak");
    return {statistics, std::move(reader.problems)};
}

}  // namespace vorlin
