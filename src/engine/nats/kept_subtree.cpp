#include "engine/nats/kept_subtree.h"

#include <algorithm>
#include <set>

#include "engine/nats/key_mapping.h"

namespace engine {

KeptSubtree::KeptSubtree(NodePath path) : path_(std::move(path)) {}

std::optional<std::string> KeptSubtree::ChildOf(const std::string& key) const {
    std::optional<NodePath> leaf = KeyMapping::PathOfLeafKey(key);
    if (!leaf || leaf->size() < path_.size() ||
        !std::equal(path_.begin(), path_.end(), leaf->begin())) {
        return std::nullopt;
    }
    if (leaf->size() == path_.size()) return std::string();
    return std::move((*leaf)[path_.size()]);
}

Json KeptSubtree::ValueOf(const std::string& child) const {
    if (child.empty()) return own_;
    const auto found = children_.find(child);
    return found == children_.end() ? Json() : *found;
}

bool KeptSubtree::Store(const std::string& child, const std::string& key,
                        const std::optional<std::string>& stored) {
    if (child.empty()) {
        if (ownStored_ == stored) return false;
        ownStored_ = stored;
        own_ = stored ? KeyMapping::DecodeValue(*stored).value_or(Json()) : Json();
        return true;
    }
    auto group = leavesByChild_.find(child);
    if (group == leavesByChild_.end()) {
        if (!stored) return false;
        group = leavesByChild_.emplace(child, StoredLeaves()).first;
    }
    StoredLeaves& leaves = group->second;
    const auto found = leaves.find(key);
    if (stored) {
        if (found != leaves.end() && found->second == *stored) return false;
        leaves[key] = *stored;
    } else {
        if (found == leaves.end()) return false;
        leaves.erase(found);
    }
    return true;
}

void KeptSubtree::Assemble(const std::string& child) {
    const auto group = leavesByChild_.find(child);
    Json value;
    if (group != leavesByChild_.end()) {
        NodePath childPath = path_;
        childPath.push_back(child);
        value = ValueFromLeaves(childPath, group->second);
        if (group->second.empty()) leavesByChild_.erase(group);
    }
    // A child whose leaves read as nothing (none left, or none of the tree's) is no child.
    if (value.is_null()) {
        children_.erase(child);
    } else {
        children_[child] = std::move(value);
    }
}

KeptSubtree::Change KeptSubtree::Apply(const std::string& key,
                                       const std::optional<std::string>& stored) {
    const std::optional<std::string> child = ChildOf(key);
    if (!child) return {};
    Json before = ValueOf(*child);
    if (!Store(*child, key, stored)) return {};
    if (!child->empty()) Assemble(*child);
    if (ValueOf(*child) == before) return {};
    // The node's own leaf shows only while it has no children.
    if (child->empty()) return {{}, children_.empty()};
    return {{*child}, true};
}

StoredLeaves KeptSubtree::AllLeaves() const {
    StoredLeaves all;
    if (ownStored_) all[KeyMapping::LeafKey(path_)] = *ownStored_;
    for (const auto& [child, leaves] : leavesByChild_) all.insert(leaves.begin(), leaves.end());
    return all;
}

KeptSubtree::Change KeptSubtree::Replace(const StoredLeaves& leaves) {
    const bool hadChildren = !children_.empty();
    const Json ownBefore = own_;
    // Each child whose leaves changed, with its value before: they are assembled once at the
    // end (a child of many leaves would cost as many assemblies otherwise), so its value until
    // then is the one before.
    std::map<std::string, Json> touched;
    const auto edit = [&](const std::string& key, const std::optional<std::string>& stored) {
        const std::optional<std::string> child = ChildOf(key);
        if (!child || !Store(*child, key, stored) || child->empty()) return;
        if (!touched.contains(*child)) touched.emplace(*child, ValueOf(*child));
    };
    for (const auto& [key, stored] : AllLeaves()) {
        if (!leaves.contains(key)) edit(key, std::nullopt);
    }
    for (const auto& [key, stored] : leaves) edit(key, stored);
    for (const auto& [child, before] : touched) Assemble(child);
    Change change;
    for (const auto& [child, before] : touched) {
        if (ValueOf(child) != before) change.children.push_back(child);
    }
    // Without children before or after, the node's value is its own leaf.
    change.value =
        !change.children.empty() || (!hadChildren && children_.empty() && own_ != ownBefore);
    return change;
}

}  // namespace engine
