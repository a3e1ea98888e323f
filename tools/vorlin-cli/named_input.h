#pragma once

// The inputs a tester names on vorlin-cli's command line (a script, a tree to dump). A named
// input is the tester's own choice: besides a file it may be a pipe (`--script <(...)`, a FIFO)
// or "-" for standard input, which a stored file the app finds by itself may not be.
#include <cstddef>
#include <string>

#include "engine/platform/stored_file.h"

namespace vorlin::cli {

// Reads the input whole, waiting for a pipe's writer to finish. A folder is refused, and so is
// anything beyond limit bytes, once that much has arrived.
engine::FileRead ReadNamedInput(const std::string& name,
                                std::size_t limit = engine::kStoredFileLimit);

// How messages call the input: "standard input" for "-", else its name.
std::string InputLabel(const std::string& name);

}  // namespace vorlin::cli
