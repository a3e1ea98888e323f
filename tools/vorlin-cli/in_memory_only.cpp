/*
 * Lists what the tree in memory holds and the tree on disk does not. The walk follows the memory
 * tree down to its leaves, steps through the same names on disk and adds a line for each leaf that
 * differs. It goes one way, so a value found only on disk gives no line.
 */
#include "in_memory_only.h"

namespace vorlin::cli {

namespace {
const engine::Json& Member(const engine::Json& parent, const std::string& name) {
    // Static, so the returned reference outlives the call. Looking inside this null gives null
    // again, so a missing file or branch compares as null all the way down.
    static const engine::Json none;
    if (!parent.is_object()) return none;
    const auto found = parent.find(name);
    return found == parent.end() ? none : *found;
}

void CollectDifferences(const engine::Json& inMemory, const engine::Json& onDisk,
                        const std::string& path, std::vector<std::string>& lines) {
    // Arrays count as leaves and are compared whole; an empty object adds no line.
    if (!inMemory.is_object()) {
        if (inMemory != onDisk) {
            lines.push_back(path + " = " + inMemory.dump() +
                            " (in memory only: the file could not be written)");
        }
        return;
    }
    for (const auto& [name, value] : inMemory.items()) {
        // The root's path is empty, so "a" holding "b" becomes "a/b" without a leading slash.
        CollectDifferences(value, Member(onDisk, name), path.empty() ? name : path + "/" + name,
                           lines);
    }
}
}  // namespace

std::vector<std::string> InMemoryOnlyLines(const engine::Json& inMemory,
                                           const engine::Json& onDisk) {
    std::vector<std::string> lines;
    CollectDifferences(inMemory, onDisk, "", lines);
    return lines;
}

}  // namespace vorlin::cli
