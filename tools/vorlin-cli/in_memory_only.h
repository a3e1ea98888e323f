#pragma once

#include <string>
#include <vector>

#include "engine/db/snapshot.h"

namespace vorlin::cli {

// The values of the tree in memory that its file does not hold (the store could not write it),
// one line each, "<path> = <value> (in memory only: the file could not be written)", in the
// tree's order. onDisk is null when the file is missing or unreadable.
std::vector<std::string> InMemoryOnlyLines(const engine::Json& inMemory,
                                           const engine::Json& onDisk);

}  // namespace vorlin::cli
