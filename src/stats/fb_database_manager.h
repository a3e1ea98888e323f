#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "engine/db/database.h"

namespace vorlin {

// One app's usage statistics: fire-and-forget records and counters in its tree database, under
// root / "Android" / version / the parts of the kind. Until the home screen has called
// InitFirebase every call does nothing. Called on the main thread; the database completes on
// its own thread, where only a record's next key is tried. A failed write is logged and not tried
// again.
class FBDatabaseManager {
  public:
    // The database's root; absent until InitFirebase.
    std::optional<engine::DatabaseReference> reference;

    // Takes the app's database, switches its persistence off and keeps its root. Persistence
    // is the hosted client's offline disk cache; the embedded tree always saves to its own file.
    void InitFirebase(engine::Database database);

    bool CanUseDatabase() const;
    // root / "Android" / StatisticsTexts::GetBundleVersion() / one child per "_"-separated part of
    // type. Needs the root.
    engine::DatabaseReference GetRecursiveChild(const std::string& type) const;
    // How many records of one kind one second can hold.
    static constexpr int kRecordKeys = 20;
    // Sets GetRecursiveChild(type) / RecordKey(the clock's time as a date string, n) to the text
    // value for the first n that no record holds yet, trying at most kRecordKeys of them: a
    // record never replaces another, from this device or any other. When every key is taken the
    // record is dropped and logged.
    void SaveToFirebase(const std::string& type, const std::string& value);
    // Increments the counter in one transaction (IncrementedCounter), so that increments from
    // several devices at once all count. A counter holding no count is counted from 0 and logged.
    void IncrementFirebaseValue(const std::string& type);

    // --- the online mode's access by path ("MULTIPLAYER/games/g1/deck") ---
    // The handlers run on the database's thread; a caller that touches the game hands the work
    // to the main thread itself. Nothing is retried.
    using Fallback = std::function<void(const engine::DatabaseError&)>;
    // A subscription: hand it back to StopListeningForValueChanged.
    struct Listener {
        engine::DatabaseReference node;
        engine::ListenerId id = 0;
    };

    // The root's descendant, one child per "/"-separated segment. Empty segments are kept, and
    // the database refuses them (invalidPath) when the reference is used. Needs the root.
    engine::DatabaseReference GetReferenceFromPath(const std::string& path) const;
    // The same below the root given.
    static engine::DatabaseReference Descendant(const engine::DatabaseReference& root,
                                                const std::string& path);
    // Sets the node to the text; logs the write and its outcome, then calls callback or
    // fallback (either may be empty).
    void PostToPath(const std::string& path, const std::string& value,
                    std::function<void()> callback = {}, Fallback fallback = {}) const;
    // The same for a node made already, on whichever database.
    static void PostToNode(const engine::DatabaseReference& node, const std::string& value,
                           std::function<void()> callback = {}, Fallback fallback = {});
    // Reads the node once; logs, then calls callback with the snapshot or fallback.
    void GetFromPath(const std::string& path, std::function<void(const engine::Snapshot&)> callback,
                     Fallback fallback = {}) const;
    // Every event of the node: an error goes to fallback (and the error log), and the
    // subscription stays; a value to onValueChanged.
    Listener ListenForValueChanged(const std::string& path,
                                   std::function<void(const engine::ValueChange&)> onValueChanged,
                                   Fallback fallback = {}) const;
    // The same for a node made already, so that a handler on the database's thread can
    // subscribe without reading the root.
    static Listener ListenForValueChanged(
        const engine::DatabaseReference& node,
        std::function<void(const engine::ValueChange&)> onValueChanged, Fallback fallback = {});
    static void StopListeningForValueChanged(const Listener& listener);

    // A recorder for tests: while installed it receives every call instead of the database.
    struct Sink {
        std::function<void(const std::string& type, const std::string& value)> save;
        std::function<void(const std::string& type)> increment;
    };
    // An empty sink sends the calls to the database again.
    void SetSink(Sink sink);

    // Where the records' times are read; tests set their own. An empty clock restores the
    // system's. Returns the clock before.
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    Clock SetClock(Clock clock);

  private:
    bool HasSink() const { return sink_.save && sink_.increment; }
    std::chrono::system_clock::time_point Now() const;

    Sink sink_;
    mutable std::mutex clockMutex_;
    Clock clock_;
};

// What SaveToFirebase does once it has the kind's node: the record under the time's first free key.
void SaveRecord(const engine::DatabaseReference& kind, const std::string& time,
                const std::string& value);
// What IncrementFirebaseValue does once it has the counter's node.
void IncrementCounter(const engine::DatabaseReference& node);

// The key of the nth record of one second: the time itself for the first, then "time (2)",
// "time (3)", ... ("#", the usual mark, is refused in node names). Sorts after the time's first
// record and before the next second's.
std::string RecordKey(const std::string& time, int n);

}  // namespace vorlin
