#pragma once

#include <string>

namespace engine {

enum class DatabaseErrorCode {
    cancelled,     // the operation was dropped before it ran (the database closed)
    invalidPath,   // a node name the tree does not accept
    invalidValue,  // a value the tree cannot hold
    storage,       // the value could not be saved
    conflict,      // a transaction met other writers more often than it retries
    unavailable,   // the server did not answer in time: the outcome is unknown
    permission,    // the server refused the operation to this user
};

// Why an operation did not succeed.
struct DatabaseError {
    DatabaseErrorCode code;
    std::string message;

    bool IsCancelled() const { return code == DatabaseErrorCode::cancelled; }
    bool operator==(const DatabaseError&) const = default;
};

}  // namespace engine
