#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/db/node_path.h"
#include "engine/db/snapshot.h"

namespace engine {

// How the tree lives in a key-value bucket. Every leaf of the tree is one key: the names from the
// root down to it, one token each, followed by the token "_" that holds the leaf's own value
// ("MULTIPLAYER/games/g1/deck" is the key "MULTIPLAYER.games.g1.deck._"). So the keys of a node
// and of everything below it are exactly those that match "<node>.>".
//
// Keys take only [-/_=.A-Za-z0-9]: a name keeps its letters, digits and "-", and every other byte
// becomes "_" and two upper-case hex digits ("2026-12-23 12:00:00" is "2026-12-23_2012_3A00_3A00",
// "_" itself "_5F", "." "_2E"), which reads back exactly. A lone "_" is therefore never a name.
struct KeyMapping {
    static std::string EncodeName(std::string_view name);
    // The name, or nothing for a token that no name encodes to.
    static std::optional<std::string> DecodeName(std::string_view token);

    // The key of the leaf at path.
    static std::string LeafKey(const NodePath& path);
    // The pattern that matches the keys of the node at path and of everything below it.
    static std::string SubtreePattern(const NodePath& path);
    // The path of the leaf a key holds; nothing for a key that is not a leaf's.
    static std::optional<NodePath> PathOfLeafKey(std::string_view key);

    // A leaf's value as stored: its JSON text, so an integer reads back as an integer and a text
    // as a text.
    static std::string EncodeValue(const Json& leaf);
    // The stored leaf, or nothing for bytes that are no leaf's JSON.
    static std::optional<Json> DecodeValue(std::string_view bytes);
};

}  // namespace engine
