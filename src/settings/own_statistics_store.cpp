/*
 * Moves the user's statistics between the preferences and OwnStatistics values. Nothing is cached
 * here: each read collects the stored entries again, and recording a game reads, adds and writes
 * back the whole set.
 */
#include "settings/own_statistics_store.h"

#include "engine/platform/log.h"
#include "engine/prefs/prefs_store.h"
#include "settings/own_statistics_entries.h"

namespace vorlin {

namespace {
engine::PrefsEntries StoredEntries(const engine::PrefsStore& store) {
    engine::PrefsEntries stored;
    for (const std::string& key : OwnStatisticsEntries::Keys()) {
        // Absent keys are left out, so that FromEntries can tell a missing figure from a stored 0.
        if (auto value = store.Find(key)) stored.emplace(key, std::move(*value));
    }
    return stored;
}
}  // namespace

OwnStatistics OwnStatisticsStore::Read() const {
    OwnStatisticsEntries::Read read = OwnStatisticsEntries::FromEntries(StoredEntries(store_));
    for (const std::string& problem : read.problems) {
        engine::Log::Error("own statistics: " + problem);
    }
    return read.statistics;
}

// Starts from what Read() returns, so figures it mended replace the damaged ones in the store.
void OwnStatisticsStore::RecordDecidedGame(const DecidedGame& game) {
    // The keys not written are the scores still missing: what a damaged one left goes.
    const engine::PrefsEntries entries =
        OwnStatisticsEntries::ToEntries(WithDecidedGame(Read(), game));
    std::vector<std::string> missing;
    for (const std::string& key : OwnStatisticsEntries::Keys()) {
        // After a first regular game, for example, the reverse scores are still without an entry
        // and are listed for removal.
        if (entries.count(key) == 0) missing.push_back(key);
    }
    store_.UpdateEntries(entries, missing);
}

void OwnStatisticsStore::Reset() {
    store_.UpdateEntries({}, OwnStatisticsEntries::Keys());
}

}  // namespace vorlin
