#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// How deep stored and outside JSON may nest: objects and arrays inside one another. The
// library's copies, comparisons and writers, and ours, walk a value by recursion, one call per
// level, so a value beyond this is refused when it is read, before anything walks it. Far beyond
// what the game writes, far below what a thread's stack holds.
inline constexpr std::size_t kJsonDepthLimit = 100;

struct BoundedJson {
    nlohmann::json value;  // discarded when the text is refused
    std::string error;     // set when the text is no JSON document or nests too deep
    bool tooDeep = false;
};

// The text as one JSON document nested at most depthLimit levels. The parser itself keeps its
// levels on the heap; the refusal comes before anything recurses.
BoundedJson ParseBoundedJson(std::string_view text, std::size_t depthLimit = kJsonDepthLimit);

// Whether value holds objects or arrays nested deeper than depthLimit (a leaf is 0 deep, {} 1).
// Walks without recursion, so it can be asked of any value.
bool NestsDeeperThan(const nlohmann::json& value, std::size_t depthLimit);

// "nested deeper than 100 levels"
std::string TooDeepText(std::size_t depthLimit);

}  // namespace engine
