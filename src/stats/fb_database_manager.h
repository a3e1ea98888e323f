#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/db/database.h"

namespace vorlin {

// Usage statistics: fire-and-forget records and counters in the tree database, under
// root / "Android" / version / the parts of the kind. Until the home screen has called
// InitFirebase every call does nothing. Called on the main thread; the database completes on
// its own thread, where only the counter's write is started.
struct FBDatabaseManager {
    // The database's root; absent until InitFirebase.
    static inline std::optional<engine::DatabaseReference> reference;

    // Takes the default database, switches its persistence off and keeps its root. Persistence
    // is the hosted client's offline disk cache; the embedded tree always saves to its own file.
    static void InitFirebase();

    static bool CanUseDatabase();
    // root / "Android" / StatisticsTexts::GetBundleVersion() / one child per "_"-separated part of
    // type. Needs the root.
    static engine::DatabaseReference GetRecursiveChild(const std::string& type);
    // Sets GetRecursiveChild(type) / StatisticsTexts::GetDateString() to the text value.
    static void SaveToFirebase(const std::string& type, const std::string& value);
    // Reads the counter once and writes it back incremented (IncrementedCounter).
    static void IncrementFirebaseValue(const std::string& type);

    // A recorder for tests: while installed it receives every call instead of the database.
    struct Sink {
        std::function<void(const std::string& type, const std::string& value)> save;
        std::function<void(const std::string& type)> increment;
    };
    // An empty sink sends the calls to the database again.
    static void SetSink(Sink sink);
};

// The counter's next value: the stored value plus one, 1 when the node holds nothing; nothing
// when the stored value's text is not a decimal 32-bit integer. The sum itself does not wrap.
std::optional<std::int64_t> IncrementedCounter(const engine::Snapshot& snapshot);

}  // namespace vorlin
