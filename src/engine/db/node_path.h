#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The names from the root down to a node; empty for the root itself.
using NodePath = std::vector<std::string>;

// Why the tree refuses name as a node name, or an empty text when it accepts it. Refused: the
// empty name, the characters . # $ [ ] / and control characters, more than 768 bytes, and text
// that is not UTF-8.
std::string NodeNameProblem(std::string_view name);

// "a/b/c"; empty for the root.
std::string PathText(const NodePath& path);

// Whether text is well-formed UTF-8.
bool IsUtf8(std::string_view text);

}  // namespace engine
