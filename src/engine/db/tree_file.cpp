/*
 * Turns the tree into its JSON document and back, and reads that document from disk. ReadTreeFile
 * hands the bytes to ParseTree, which parses them within a depth limit, refuses what is not a tree
 * and normalizes the rest. A refusal travels back as text in the result's error, beside a null
 * tree.
 */
#include "engine/db/tree_file.h"

#include <cstdlib>
#include <vector>

#include "engine/db/tree_value.h"
#include "engine/platform/bounded_json.h"
#include "engine/platform/user_files.h"
#include "engine/prefs/atomic_file.h"

namespace engine {

namespace {
bool HoldsAnArray(const Json& value) {
    // An explicit stack takes the place of recursion. It holds pointers into value, which must
    // stay unchanged during the walk.
    std::vector<const Json*> pending{&value};
    while (!pending.empty()) {
        const Json* item = pending.back();
        pending.pop_back();
        if (item->is_array()) return true;
        if (item->is_object()) {
            for (const Json& child : *item) pending.push_back(&child);
        }
    }
    return false;
}
}  // namespace

ParsedTree ParseTree(std::string_view bytes) {
    BoundedJson parsed = ParseBoundedJson(bytes, kTreeDepthLimit);
    if (!parsed.error.empty()) return {Json(), parsed.error};
    // What this writer never wrote would be changed by the first write: the file is not used.
    if (!parsed.value.is_object()) return {Json(), "the top level is not an object"};
    // Has to run before NormalizeValue, which would quietly turn {"a": [5]} into {"a": {"0": 5}}
    // and accept it.
    if (HoldsAnArray(parsed.value)) return {Json(), "an array, which the tree does not hold"};
    NormalizedValue normalized = NormalizeValue(parsed.value);
    if (!normalized.problem.empty()) return {Json(), normalized.problem};
    return {std::move(normalized.value), {}};
}

std::string SerializeTree(const Json& tree) {
    // An empty tree is null in memory but "{}" on disk, and ParseTree brings it back to null. dump
    // throws on text that is not UTF-8, so the tree must be normalized.
    return (tree.is_null() ? Json::object() : tree).dump(2) + "\n";
}

TreeFileRead ReadTreeFile(const std::filesystem::path& file) {
    TreeFileRead result;
    FileRead read = ReadWholeFile(file);
    result.missing = read.missing;
    result.denied = read.denied;
    result.error = std::move(read.error);
    // A missing file returns here with no error, so callers tell it from an empty tree by the
    // missing flag.
    if (result.missing || !result.error.empty()) return result;
    ParsedTree parsed = ParseTree(read.bytes);
    result.tree = std::move(parsed.tree);
    result.error = std::move(parsed.error);
    return result;
}

std::filesystem::path DefaultDatabasePath() {
    return UserFile(UserFolder::data, "VORLIN_DB_FILE", "statistics.json");
}

}  // namespace engine
