#pragma once

#include <functional>
#include <string>

namespace vorlin {

// Usage statistics: fire-and-forget records and counters. Until a database is set up every call
// does nothing.
struct FBDatabaseManager {
    // What a statistics backend does with a record (SaveToFirebase) or a counter increment.
    struct Sink {
        std::function<void(const std::string& type, const std::string& value)> save;
        std::function<void(const std::string& type)> increment;
    };

    static bool CanUseDatabase();
    static void SaveToFirebase(const std::string& type, const std::string& value);
    static void IncrementFirebaseValue(const std::string& type);

    // Installs the backend; an empty sink makes every call do nothing again.
    static void SetSink(Sink sink);
};

}  // namespace vorlin
