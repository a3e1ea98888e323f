#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "engine/db/database_error.h"

namespace engine {

using Json = nlohmann::json;

// The value of one node at the moment it was read. An absent node reads as null.
class Snapshot {
  public:
    Snapshot() = default;
    Snapshot(std::string key, Json value) : key_(std::move(key)), value_(std::move(value)) {}

    // The node's own name; empty for the root.
    const std::string& Key() const { return key_; }
    bool Exists() const { return !value_.is_null(); }
    // A text, a number, a boolean, an object of children, or null when absent.
    const Json& Value() const { return value_; }

  private:
    std::string key_;
    Json value_;
};

// What a value listener receives: the node's current value, or the error that stopped it.
struct ValueChange {
    Snapshot snapshot;
    std::optional<DatabaseError> error;
};

// What a child listener receives: one child's new value (null when it went), the mark that the
// children there were at the start have all been told, or the error that stopped it.
struct ChildChange {
    std::string key;  // the child's name; empty for the mark and for an error
    Json value;       // the child's value now; null when it went
    bool currentDone = false;
    std::optional<DatabaseError> error;

    static ChildChange Of(std::string key, Json value) {
        return {std::move(key), std::move(value), false, std::nullopt};
    }
    static ChildChange CurrentDone() { return {{}, {}, true, std::nullopt}; }
    static ChildChange Failed(DatabaseError error) { return {{}, {}, false, std::move(error)}; }
    bool operator==(const ChildChange&) const = default;
};

}  // namespace engine
