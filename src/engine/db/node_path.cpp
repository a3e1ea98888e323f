/*
 * Decides which strings may name a node, checks text for UTF-8 and joins a path into one string.
 * NodeNameProblem tests for emptiness, then size, then encoding, then single characters, and
 * returns the first problem it meets. IsUtf8 walks the text one sequence at a time. Nothing here
 * keeps state between calls.
 */
#include "engine/db/node_path.h"

namespace engine {

namespace {
constexpr std::size_t kMaxNameBytes = 768;

// The length of the UTF-8 sequence that starts with lead, or 0 when lead cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could start only overlong forms and 0x80 to 0xBF are continuation bytes, so
    // these all fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Rejects overlong forms, surrogates and code points above U+10FFFF.
bool IsWellFormed(std::string_view sequence) {
    // Needs at least two bytes, which the caller ensures by testing length > 1. For example, E0 80
    // 80 is overlong and ED A0 80 is the surrogate U+D800.
    const auto lead = static_cast<unsigned char>(sequence[0]);
    const auto second = static_cast<unsigned char>(sequence[1]);
    if (lead == 0xE0) return second >= 0xA0;
    if (lead == 0xED) return second < 0xA0;
    if (lead == 0xF0) return second >= 0x90;
    if (lead == 0xF4) return second < 0x90;
    return true;
}
}  // namespace

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        // Comes before the loop below so that text[i + k] stays in range: a text ending in E2 82
        // needs a third byte and is refused.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return false;
        }
        if (length > 1 && !IsWellFormed(text.substr(i, length))) return false;
        i += length;
    }
    return true;
}

std::string NodeNameProblem(std::string_view name) {
    if (name.empty()) return "an empty node name";
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (name.size() > kMaxNameBytes) return "the node name " + quoted + " is too long";
    if (!IsUtf8(name)) return "the node name " + quoted + " is not UTF-8";
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative without the cast and count as
        // control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return "the node name " + quoted + " holds a control character";
        }
        if (c == '.' || c == '#' || c == '$' || c == '[' || c == ']' || c == '/') {
            return "the node name " + quoted + " holds \"" + std::string(1, c) + "\"";
        }
    }
    return {};
}

std::string PathText(const NodePath& path) {
    std::string text;
    for (const std::string& name : path) {
        if (!text.empty()) text += '/';
        text += name;
    }
    return text;
}

}  // namespace engine
