#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/db/node_path.h"
#include "engine/db/snapshot.h"
#include "engine/nats/tree_on_keys.h"

namespace engine {

// The subtree of one node as a listener keeps it from the keys it watches: the leaves grouped by
// the child of the node they fall under, each child's value, and the node's own leaf. A change
// of one key costs what that child's leaves cost, not what the whole node does.
//
// The node's value is the object of its children, or its own leaf when it has none (where both
// are stored, two writers crossed, and the children win, as in ValueFromLeaves).
class KeptSubtree {
  public:
    // What a change did: the children whose value changed (now in Children(), or gone from it),
    // and whether the node's value changed.
    struct Change {
        std::vector<std::string> children;
        bool value = false;
        bool operator==(const Change&) const = default;
    };

    explicit KeptSubtree(NodePath path);

    // A key's new stored value, or its removal. Keys outside the node's subtree, and a put of
    // the bytes already stored, change nothing.
    Change Apply(const std::string& key, const std::optional<std::string>& stored);
    // Makes these the leaves kept (a renewed watch's current values), applying only the keys
    // that differ; the change is from before to after, whatever came in between.
    Change Replace(const StoredLeaves& leaves);

    const Json& Value() const { return children_.empty() ? own_ : children_; }
    // The children and their values: an object, empty when there are none.
    const Json& Children() const { return children_; }

  private:
    // The child a key falls under, the empty text for the node's own leaf; none for a key
    // outside the subtree or no leaf's.
    std::optional<std::string> ChildOf(const std::string& key) const;
    Json ValueOf(const std::string& child) const;
    // Stores the key's bytes; false when they were stored already.
    bool Store(const std::string& child, const std::string& key,
               const std::optional<std::string>& stored);
    // The child's value again from its leaves.
    void Assemble(const std::string& child);
    StoredLeaves AllLeaves() const;

    const NodePath path_;
    std::optional<std::string> ownStored_;
    Json own_;
    std::map<std::string, StoredLeaves> leavesByChild_;
    Json children_ = Json::object();
};

}  // namespace engine
