/*
 * Translates between the tree's paths and values and the flat keys and bytes of the bucket. The
 * leaf key and the subtree pattern are built on the same dotted prefix, so a node's pattern
 * matches the leaf keys written beneath it. Reading back is strict: a token that the encoder could
 * not have produced yields nothing instead of a near match.
 */
#include "engine/nats/key_mapping.h"

#include <utility>

#include "engine/db/tree_value.h"
#include "engine/platform/bounded_json.h"

namespace engine {

namespace {
constexpr char kLeafToken[] = "_";
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool KeptAsIs(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// Lower-case digits are refused, so "_5f" is not a second spelling of "_5F".
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The last name gets its dot too, so callers append only the final token. The root's empty path
// gives an empty string, and its pattern is then a bare ">".
std::string Tokens(const NodePath& path) {
    std::string key;
    for (const std::string& name : path) {
        key += KeyMapping::EncodeName(name);
        key += '.';
    }
    return key;
}
}  // namespace

std::string KeyMapping::EncodeName(std::string_view name) {
    std::string token;
    token.reserve(name.size());
    for (const char c : name) {
        if (KeptAsIs(c)) {
            token += c;
            continue;
        }
        // The cast keeps bytes from 0x80 up positive, so the shift gives an index from 0 to 15:
        // the UTF-8 bytes C3 A9 become "_C3_A9".
        const auto byte = static_cast<unsigned char>(c);
        token += '_';
        token += kHexDigits[byte >> 4];
        token += kHexDigits[byte & 0x0F];
    }
    return token;
}

std::optional<std::string> KeyMapping::DecodeName(std::string_view token) {
    if (token.empty()) return std::nullopt;
    std::string name;
    for (std::size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        if (KeptAsIs(c)) {
            name += c;
            continue;
        }
        // Both digits must be there: "_5F" passes because 0 + 2 is below its size 3, while "_5" is
        // refused.
        if (c != '_' || i + 2 >= token.size()) return std::nullopt;
        const int high = HexValue(token[i + 1]);
        const int low = HexValue(token[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        const char decoded = static_cast<char>(high * 16 + low);
        // Only bytes that EncodeName escapes: one encoding per name.
        if (KeptAsIs(decoded)) return std::nullopt;
        name += decoded;
        i += 2;
    }
    return name;
}

std::string KeyMapping::LeafKey(const NodePath& path) {
    return Tokens(path) + kLeafToken;
}

std::string KeyMapping::SubtreePattern(const NodePath& path) {
    return Tokens(path) + ">";
}

// Takes one token per dot from the left; the token with no dot after it must be the leaf marker.
// "A.b._" gives the path A, b, and "A.b" gives nothing.
std::optional<NodePath> KeyMapping::PathOfLeafKey(std::string_view key) {
    NodePath path;
    for (;;) {
        const std::size_t dot = key.find('.');
        const std::string_view token = key.substr(0, dot);
        if (dot == std::string_view::npos) {
            if (token != kLeafToken) return std::nullopt;
            return path;
        }
        std::optional<std::string> name = DecodeName(token);
        // A key of someone else's making could nest the tree deeper than it may be walked.
        if (!name || path.size() == kTreeDepthLimit) return std::nullopt;
        path.push_back(std::move(*name));
        key.remove_prefix(dot + 1);
    }
}

std::string KeyMapping::EncodeValue(const Json& leaf) {
    return leaf.dump();
}

std::optional<Json> KeyMapping::DecodeValue(std::string_view bytes) {
    // A leaf holds no container: the reader stops at the first one, however deep it goes on.
    BoundedJson leaf = ParseBoundedJson(bytes, 0);
    // A stored JSON null counts as no leaf, like text that does not parse.
    if (!leaf.error.empty() || leaf.value.is_null()) return std::nullopt;
    return std::move(leaf.value);
}

}  // namespace engine
