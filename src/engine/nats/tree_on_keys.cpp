#include "engine/nats/tree_on_keys.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/db/node_path.h"
#include "engine/db/tree_value.h"
#include "engine/nats/key_mapping.h"

namespace engine {

namespace {
void AddLeaves(NodePath& path, const Json& value, StoredLeaves& leaves) {
    if (value.is_null()) return;
    if (!value.is_object()) {
        leaves[KeyMapping::LeafKey(path)] = KeyMapping::EncodeValue(value);
        return;
    }
    for (const auto& [name, child] : value.items()) {
        path.push_back(name);
        AddLeaves(path, child, leaves);
        path.pop_back();
    }
}

// A key may encode any bytes, but a key written by another client may name a node the tree
// refuses ("a/b", a control character): such a leaf is no leaf of the tree.
bool AreNodeNames(const NodePath& path) {
    return std::all_of(path.begin(), path.end(),
                       [](const std::string& name) { return NodeNameProblem(name).empty(); });
}
}  // namespace

StoredLeaves LeavesOf(const NodePath& path, const Json& value) {
    StoredLeaves leaves;
    NodePath at = path;
    AddLeaves(at, value, leaves);
    return leaves;
}

Json ValueFromLeaves(const NodePath& path, const StoredLeaves& leaves) {
    std::vector<std::pair<NodePath, Json>> found;
    for (const auto& [key, stored] : leaves) {
        std::optional<NodePath> leafPath = KeyMapping::PathOfLeafKey(key);
        if (!leafPath || leafPath->size() < path.size() ||
            !std::equal(path.begin(), path.end(), leafPath->begin()) || !AreNodeNames(*leafPath)) {
            continue;
        }
        std::optional<Json> value = KeyMapping::DecodeValue(stored);
        if (!value) continue;
        leafPath->erase(leafPath->begin(),
                        leafPath->begin() + static_cast<std::ptrdiff_t>(path.size()));
        found.emplace_back(std::move(*leafPath), std::move(*value));
    }
    // Shallow leaves first: a deeper one replaces a leaf on its way by a node.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first.size() < b.first.size(); });
    Json tree;
    for (auto& [relative, value] : found) SetValueAt(tree, relative, std::move(value));
    return tree;
}

}  // namespace engine
