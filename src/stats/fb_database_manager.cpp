/*
 * Writes statistics records and counters to the tree database, and gives the online mode access to
 * it by path. A record goes from its kind's node to a key made of the time, with one transaction
 * for each key tried; a counter takes a single transaction on its own node. An installed sink
 * diverts records and counters but not the access by path, which needs the root from InitFirebase.
 * The work on a node is kept in functions that take the node, so they can run on the database's
 * thread without reading the manager's fields.
 */
#include "stats/fb_database_manager.h"

#include <memory>
#include <utility>

#include "engine/platform/log.h"
#include "stats/counter_increment.h"
#include "stats/statistics_texts.h"

namespace vorlin {

namespace {
void LogFailure(const std::string& what, const engine::DatabaseError& error) {
    // The database is closing: nothing is lost that the user would miss.
    if (error.IsCancelled()) return;
    engine::Log::Error("stats: " + what + ": " + error.message);
}

// Writes the record under the nth key of its second, or, when a record holds that key already,
// under the next one.
void SaveRecordFrom(engine::DatabaseReference kind, std::string time, std::string value, int n) {
    const engine::DatabaseReference node = kind.Child(RecordKey(time, n));
    // The handlers hold copies of everything they use, because they may run after this function
    // has returned.
    node.RunTransaction(
        [value](const engine::Json& current) -> std::optional<engine::Json> {
            // An empty answer abandons the transaction and leaves the existing record alone. The
            // test belongs inside the transaction: with a separate read, two devices could both
            // find the key free and one record would replace the other.
            if (!current.is_null()) return std::nullopt;
            return value;
        },
        [kind, time, value, n](const engine::Snapshot&, bool written) {
            if (written) return;
            if (n < FBDatabaseManager::kRecordKeys) {
                SaveRecordFrom(kind, time, value, n + 1);
            } else {
                engine::Log::Error("stats: dropped a record of " + kind.Path() + ": " +
                                   std::to_string(n) + " records at " + time + " already");
            }
        },
        [path = node.Path()](const engine::DatabaseError& error) {
            // A database error ends the attempts here; only a taken key leads to the next.
            LogFailure("the record " + path + " was not saved", error);
        });
}
}  // namespace

void FBDatabaseManager::InitFirebase(engine::Database database) {
    // Comes before the root is taken, since a Firebase client accepts this setting only ahead of
    // its first use.
    database.SetPersistenceEnabled(false);
    reference = database.Root();
}

bool FBDatabaseManager::CanUseDatabase() const {
    // A sink is enough by itself, so this can be true while there is no root.
    return HasSink() || reference.has_value();
}

engine::DatabaseReference FBDatabaseManager::GetRecursiveChild(const std::string& type) const {
    // Without a root, value() throws std::bad_optional_access. The version is passed as one name
    // and not split: "1.2" becomes the single node "1_2".
    engine::DatabaseReference node =
        reference.value().Child("Android").Child(StatisticsTexts::GetBundleVersion());
    for (std::size_t start = 0;;) {
        const std::size_t end = type.find('_', start);
        // For "A_B" this takes "A", then "B". At the last part end is npos, and substr cuts the
        // oversized length to what is left.
        node = node.Child(type.substr(start, end - start));
        if (end == std::string::npos) return node;
        start = end + 1;
    }
}

void FBDatabaseManager::SaveToFirebase(const std::string& type, const std::string& value) {
    if (HasSink()) {
        // The sink receives the type unsplit, and no time.
        sink_.save(type, value);
    } else if (CanUseDatabase()) {
        // The clock is read once, so a record that moves on to a later key keeps the second in
        // which it was saved.
        SaveRecord(GetRecursiveChild(type), StatisticsTexts::GetDateString(Now()), value);
    }
}

void FBDatabaseManager::IncrementFirebaseValue(const std::string& type) {
    if (HasSink()) {
        sink_.increment(type);
        return;
    }
    if (!CanUseDatabase()) return;
    // The node is built here, on the main thread.
    IncrementCounter(GetRecursiveChild(type));
}

void SaveRecord(const engine::DatabaseReference& kind, const std::string& time,
                const std::string& value) {
    SaveRecordFrom(kind, time, value, 1);
}

// The update runs on the database's thread, perhaps more than once, and reads nothing but the
// value it is given. A damaged value is mended by the same compare-and-set as the increment, so
// an increment from another device at the same time counts too; it is logged once the write that
// mends it is in, from what the update's last run found.
void IncrementCounter(const engine::DatabaseReference& node) {
    // Shared by the update and the completion, which both outlive this call.
    auto lastDamage = std::make_shared<std::string>();
    node.RunTransaction(
        [lastDamage,
         path = node.Path()](const engine::Json& current) -> std::optional<engine::Json> {
            // Each run overwrites the line, with an empty one for a sound value, so damage seen by
            // a run that was then repeated is not reported by mistake.
            const CounterIncrement increment = IncrementedCounter(current);
            *lastDamage = increment.damage == CounterDamage::none
                              ? std::string()
                              : DamagedCounterLine(path, current, increment.damage);
            return increment.next;
        },
        [lastDamage](const engine::Snapshot&, bool written) {
            if (written && !lastDamage->empty()) engine::Log::Error(*lastDamage);
        },
        [path = node.Path()](const engine::DatabaseError& error) {
            LogFailure("the counter " + path + " was not incremented", error);
        });
}

engine::DatabaseReference FBDatabaseManager::GetReferenceFromPath(const std::string& path) const {
    return Descendant(reference.value(), path);
}

engine::DatabaseReference FBDatabaseManager::Descendant(const engine::DatabaseReference& root,
                                                        const std::string& path) {
    engine::DatabaseReference node = root;
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find('/', start);
        // "a/b" gives "a", then "b" below it; a path without a slash is one child.
        node = node.Child(path.substr(start, end - start));
        if (end == std::string::npos) return node;
        start = end + 1;
    }
}

void FBDatabaseManager::PostToPath(const std::string& path, const std::string& value,
                                   std::function<void()> callback, Fallback fallback) const {
    PostToNode(GetReferenceFromPath(path), value, std::move(callback), std::move(fallback));
}

void FBDatabaseManager::PostToNode(const engine::DatabaseReference& node, const std::string& value,
                                   std::function<void()> callback, Fallback fallback) {
    engine::Log::Info("POST TO PATH " + node.Path() + " " + value);
    node.SetValue(
        value,
        [value, callback = std::move(callback)] {
            engine::Log::Info("POST TO PATH SUCCESS FOR: " + value);
            if (callback) callback();
        },
        [fallback = std::move(fallback)](const engine::DatabaseError& error) {
            // A cancellation differs from other errors only in its log line; the fallback is
            // called for both.
            if (error.IsCancelled()) {
                engine::Log::Error("PostToPath was canceled.");
            } else {
                engine::Log::Error("PostToPath encountered an error: " + error.message);
            }
            if (fallback) fallback(error);
        });
}

void FBDatabaseManager::GetFromPath(const std::string& path,
                                    std::function<void(const engine::Snapshot&)> callback,
                                    Fallback fallback) const {
    engine::Log::Info("GetFromPath");
    GetReferenceFromPath(path).GetValueOnce(
        [path, callback = std::move(callback)](const engine::Snapshot& snapshot) {
            engine::Log::Info("GetFromPath completed: " + path);
            engine::Log::Info("CALLBACK");
            // The log lines come first, so they are written even when the callback is empty.
            if (callback) callback(snapshot);
        },
        [path, fallback = std::move(fallback)](const engine::DatabaseError& error) {
            engine::Log::Info("GetFromPath completed: " + path);
            if (error.IsCancelled()) {
                engine::Log::Error("GetFromPath was canceled.");
            } else {
                engine::Log::Error("GetFromPath encountered an error: " + error.message);
            }
            if (fallback) fallback(error);
        });
}

FBDatabaseManager::Listener FBDatabaseManager::ListenForValueChanged(
    const std::string& path, std::function<void(const engine::ValueChange&)> onValueChanged,
    Fallback fallback) const {
    return ListenForValueChanged(GetReferenceFromPath(path), std::move(onValueChanged),
                                 std::move(fallback));
}

FBDatabaseManager::Listener FBDatabaseManager::ListenForValueChanged(
    const engine::DatabaseReference& node,
    std::function<void(const engine::ValueChange&)> onValueChanged, Fallback fallback) {
    const engine::ListenerId id =
        node.AddValueListener([onValueChanged = std::move(onValueChanged),
                               fallback = std::move(fallback)](const engine::ValueChange& change) {
            if (change.error) {
                if (fallback) fallback(*change.error);
                engine::Log::Error(change.error->message);
                // An event with an error ends here, so onValueChanged gets only events without
                // one.
                return;
            }
            if (onValueChanged) onValueChanged(change);
        });
    // The node is kept with the id because removal is asked of the node.
    return {node, id};
}

void FBDatabaseManager::StopListeningForValueChanged(const Listener& listener) {
    listener.node.RemoveValueListener(listener.id);
}

void FBDatabaseManager::SetSink(Sink sink) {
    // A sink counts as installed only when both its functions are set; with one missing, the calls
    // go to the database.
    sink_ = std::move(sink);
}

FBDatabaseManager::Clock FBDatabaseManager::SetClock(Clock clock) {
    std::lock_guard lock(clockMutex_);
    // The former clock is handed back, so a test can put it back afterwards.
    return std::exchange(clock_, std::move(clock));
}

std::chrono::system_clock::time_point FBDatabaseManager::Now() const {
    Clock clock;
    {
        // The clock is copied under the lock and called after its release, so a slow clock holds
        // nobody up and one that calls SetClock does not deadlock.
        std::lock_guard lock(clockMutex_);
        clock = clock_;
    }
    return clock ? clock() : std::chrono::system_clock::now();
}

std::string RecordKey(const std::string& time, int n) {
    // The first record keeps the plain time, so the suffix appears only when records share a
    // second.
    return n <= 1 ? time : time + " (" + std::to_string(n) + ")";
}

}  // namespace vorlin
