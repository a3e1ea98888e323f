#pragma once

#include <vector>

#include "engine/db/snapshot.h"

namespace engine {

// The children of a node's value: its object, or none when it holds a leaf or nothing.
const Json& ChildrenOf(const Json& value);

// What a child listener hears when a node's value goes from before to after: each child added,
// changed or gone (then with a null value), in the order of their names.
std::vector<ChildChange> ChildChangesBetween(const Json& before, const Json& after);

}  // namespace engine
