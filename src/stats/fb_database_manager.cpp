#include "stats/fb_database_manager.h"

#include <charconv>

#include "stats/statistics_texts.h"

namespace vorlin {

namespace {
FBDatabaseManager::Sink& CurrentSink() {
    static FBDatabaseManager::Sink sink;
    return sink;
}

bool HasSink() {
    return CurrentSink().save && CurrentSink().increment;
}

// The text a stored leaf reads as; empty for anything that has no decimal text.
std::string TextOf(const engine::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return value.dump();
    return {};
}
}  // namespace

void FBDatabaseManager::InitFirebase() {
    engine::Database database = engine::Database::DefaultInstance();
    database.SetPersistenceEnabled(false);
    reference = database.Root();
}

bool FBDatabaseManager::CanUseDatabase() {
    return HasSink() || reference.has_value();
}

engine::DatabaseReference FBDatabaseManager::GetRecursiveChild(const std::string& type) {
    engine::DatabaseReference node =
        reference.value().Child("Android").Child(StatisticsTexts::GetBundleVersion());
    for (std::size_t start = 0;;) {
        const std::size_t end = type.find('_', start);
        node = node.Child(type.substr(start, end - start));
        if (end == std::string::npos) return node;
        start = end + 1;
    }
}

void FBDatabaseManager::SaveToFirebase(const std::string& type, const std::string& value) {
    if (HasSink()) {
        CurrentSink().save(type, value);
    } else if (CanUseDatabase()) {
        GetRecursiveChild(type).Child(StatisticsTexts::GetDateString()).SetValue(value);
    }
}

void FBDatabaseManager::IncrementFirebaseValue(const std::string& type) {
    if (HasSink()) {
        CurrentSink().increment(type);
        return;
    }
    if (!CanUseDatabase()) return;
    // The node is built here, on the main thread: the continuation runs on the database's
    // thread and only starts the write.
    const engine::DatabaseReference node = GetRecursiveChild(type);
    node.GetValueOnce([node](const engine::Snapshot& snapshot) {
        if (const auto next = IncrementedCounter(snapshot)) node.SetValue(*next);
    });
}

void FBDatabaseManager::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

std::optional<std::int64_t> IncrementedCounter(const engine::Snapshot& snapshot) {
    if (!snapshot.Exists()) return 1;
    const std::string text = TextOf(snapshot.Value());
    std::int32_t stored = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, stored);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return std::int64_t{stored} + 1;
}

}  // namespace vorlin
