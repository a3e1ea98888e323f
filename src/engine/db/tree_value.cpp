/*
 * Brings values into the form the tree stores, and reads or writes them by path. NormalizeValue
 * measures the depth, copies the value and normalizes the copy from the leaves up. SetValueAt
 * checks neither names nor depth, so its value must have been normalized first.
 */
#include "engine/db/tree_value.h"

#include <span>
#include <utility>

namespace engine {

namespace {
// Normalizes value in place; returns the problem, if any.
std::string Normalize(Json& value);

// Children are settled before their parent, so emptiness travels upward: in {"a": {"b": null}} b
// is dropped, a becomes null and is dropped too, and the whole value ends as null. A problem
// leaves node partly moved from.
std::string NormalizeChildren(Json& node) {
    Json result = Json::object();
    for (auto& [name, child] : node.items()) {
        if (std::string problem = NodeNameProblem(name); !problem.empty()) return problem;
        if (std::string problem = Normalize(child); !problem.empty()) return problem;
        if (!child.is_null()) result[name] = std::move(child);
    }
    node = result.empty() ? Json() : std::move(result);
    return {};
}

std::string ArrayToObject(Json& array) {
    Json object = Json::object();
    // Indexes are fixed before nulls are dropped, so [7, null, 9] becomes {"0": 7, "2": 9}.
    for (std::size_t i = 0; i < array.size(); ++i) object[std::to_string(i)] = std::move(array[i]);
    array = std::move(object);
    return NormalizeChildren(array);
}

std::string Normalize(Json& value) {
    switch (value.type()) {
        case Json::value_t::object:
            return NormalizeChildren(value);
        case Json::value_t::array:
            return ArrayToObject(value);
        case Json::value_t::string:
            return IsUtf8(value.get_ref<const std::string&>()) ? "" : "a text that is not UTF-8";
        case Json::value_t::null:
        case Json::value_t::boolean:
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return {};
        case Json::value_t::binary:
        case Json::value_t::discarded:
            break;
    }
    return "a value of a kind the tree cannot hold";
}

void SetAt(Json& node, std::span<const std::string> path, Json value) {
    if (path.empty()) {
        node = std::move(value);
        return;
    }
    if (!node.is_object()) {
        // Removing something below a leaf or an absent node must change nothing; going on would
        // replace the leaf by an object.
        if (value.is_null()) return;
        node = Json::object();
    }
    // Inserts a null child when the name is new; the erase below takes it out again if nothing was
    // stored. Removing a/b from {"a": {"b": 1}} empties a, which is then erased, and the root
    // becomes null.
    Json& child = node[path.front()];
    SetAt(child, path.subspan(1), std::move(value));
    if (child.is_null()) node.erase(path.front());
    if (node.empty()) node = Json();
}
}  // namespace

NormalizedValue NormalizeValue(const Json& value, std::size_t level) {
    // Measured before the copy below, which recurses as deep as the value nests.
    if (level > kTreeDepthLimit || NestsDeeperThan(value, kTreeDepthLimit - level)) {
        return {Json(), "a value " + TooDeepText(kTreeDepthLimit) + " from the root"};
    }
    NormalizedValue result{value, {}};
    result.problem = Normalize(result.value);
    // The copy may be half converted at this point, so it is discarded.
    if (!result.problem.empty()) result.value = Json();
    return result;
}

Json ValueAt(const Json& tree, const NodePath& path) {
    const Json* node = &tree;
    for (const std::string& name : path) {
        // A path that leads through a leaf reads as absent.
        if (!node->is_object()) return Json();
        const auto found = node->find(name);
        if (found == node->end()) return Json();
        node = &*found;
    }
    return *node;
}

void SetValueAt(Json& tree, const NodePath& path, Json value) {
    SetAt(tree, path, std::move(value));
}

}  // namespace engine
