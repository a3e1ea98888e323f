#pragma once

#include <cstddef>
#include <string>

#include "engine/db/node_path.h"
#include "engine/db/snapshot.h"
#include "engine/platform/bounded_json.h"

namespace engine {

// The tree is one JSON value: objects are nodes with children, texts, numbers and booleans are
// leaves, and null is "no value". It never holds an empty object, a null child or an array.

struct NormalizedValue {
    Json value;
    std::string problem;  // set when the value cannot be stored
};

// How deep the tree nests from its root: a path is at most this long, and a value set at a path
// nests at most this much less its length.
inline constexpr std::size_t kTreeDepthLimit = kJsonDepthLimit;

// The value as the tree stores it: arrays become objects keyed "0", "1", ..., null children and
// empty objects are dropped. Refuses names the tree does not accept, texts that are not UTF-8,
// and a value that would nest the tree deeper than kTreeDepthLimit at a path of `level` names.
NormalizedValue NormalizeValue(const Json& value, std::size_t level = 0);

// The value at path, null when absent.
Json ValueAt(const Json& tree, const NodePath& path);

// Replaces the value at path (a normalized value; null removes the node). Leaves on the way are
// replaced by nodes; nodes left without children disappear.
void SetValueAt(Json& tree, const NodePath& path, Json value);

}  // namespace engine
