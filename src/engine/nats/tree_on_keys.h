#pragma once

#include <map>
#include <string>

#include "engine/db/node_path.h"
#include "engine/db/snapshot.h"

namespace engine {

// The leaves of a subtree as the bucket keeps them: leaf key -> stored value.
using StoredLeaves = std::map<std::string, std::string>;

// The keys and stored values of every leaf of value, placed at path (a normalized value; null
// has no leaves).
StoredLeaves LeavesOf(const NodePath& path, const Json& value);

// The value of the node at path from the leaves of its subtree: null when there are none. Keys
// that are no leaf's, or values that do not read, are left out. Where a node holds both a leaf
// and children (two writers crossed), the children win.
Json ValueFromLeaves(const NodePath& path, const StoredLeaves& leaves);

}  // namespace engine
