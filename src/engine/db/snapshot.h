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

}  // namespace engine
