#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/db/snapshot.h"

namespace engine {

// The embedded tree on disk: the whole tree as one JSON document in UTF-8, indented by two
// spaces, "{}" when empty. Written by atomic replace, so it is always a complete document.

// A document is a tree when its top level is an object, it holds no array, nests at most
// kTreeDepthLimit levels and its names and texts are the tree's; null members and empty objects
// hold no value and are dropped.
struct ParsedTree {
    Json tree;          // null for an empty tree
    std::string error;  // set when the bytes are not a tree
};
ParsedTree ParseTree(std::string_view bytes);
std::string SerializeTree(const Json& tree);

struct TreeFileRead {
    bool missing = false;
    bool denied = false;  // the file is there, but this process may not read it
    Json tree;
    std::string error;  // set when the file exists but is unreadable or not a tree
};
// Reads the file without changing anything beside it.
TreeFileRead ReadTreeFile(const std::filesystem::path& file);

// The embedded database file of this user: $VORLIN_DB_FILE when set and non-empty, else
// $XDG_DATA_HOME/vorlin/statistics.json when that is an absolute path, else
// $HOME/.local/share/vorlin/statistics.json; empty (a tree in memory only) without a home.
std::filesystem::path DefaultDatabasePath();

}  // namespace engine
