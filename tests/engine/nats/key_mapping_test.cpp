// The tree's paths and leaves as keys and values of a key-value bucket.
#include "engine/nats/key_mapping.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/db/tree_value.h"
#include "engine/nats/tree_on_keys.h"

namespace engine {
namespace {

// Checks the mapping between the tree and a key-value bucket in both directions, with plain
// function calls and no server. It starts with a single name and its token, goes on to whole keys
// and leaf values, and ends with subtrees taken apart by LeavesOf and put together by
// ValueFromLeaves. Reading is held to be strict: a key or value that the encoder would not have
// written is refused, and when a subtree is put together such entries are skipped while the rest
// is still read.
struct NameCase {
    std::string name;
    std::string token;
};

// googletest finds this through the argument's namespace and prints the token for a failing case
// instead of the bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.token;
}

class Names : public ::testing::TestWithParam<NameCase> {};

// The underscore opens an escape of two hex digits, so it must be escaped itself: "0_1_0" becomes
// "0_5F1_5F0". Escapes work on UTF-8 bytes, not characters: "Đ" is the two bytes C4 90 and becomes
// "_C4_90".
TEST_P(Names, EncodeToTokensOfLegalKeyCharactersAndReadBack) {
    const NameCase& c = GetParam();
    EXPECT_EQ(KeyMapping::EncodeName(c.name), c.token);
    EXPECT_EQ(KeyMapping::DecodeName(c.token), c.name);
    // The cast matters because std::isalnum is undefined for a negative char.
    for (const char ch : c.token) {
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_') << ch;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Names,
    ::testing::Values(NameCase{"GAMES", "GAMES"}, NameCase{"0_1_0", "0_5F1_5F0"},
                      NameCase{"2026-12-23 12:00:00", "2026-12-23_2012_3A00_3A00"},
                      NameCase{"1.4.2", "1_2E4_2E2"}, NameCase{"_", "_5F"},
                      NameCase{"a>b*c", "a_3Eb_2Ac"}, NameCase{"Đorđe", "_C4_90or_C4_91e"},
                      NameCase{"x=y+z", "x_3Dy_2Bz"}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

// One name must have one token, or two keys could stand for the same node. "_41" would be a second
// spelling of "A" and "_3a" one of "_3A"; "_4" and "a_" are cut short, and "_4G" is not hex.
TEST(KeyMapping, TokensThatNoNameEncodesToAreRefused) {
    for (const char* token : {"", "_", "_4", "_4G", "_41", "a_", "a b", "a.b", "_3a"}) {
        EXPECT_FALSE(KeyMapping::DecodeName(token).has_value()) << "\"" << token << "\"";
    }
}

// The lone "_" that ends a leaf's key cannot clash with a child, since a child named "_" has the
// token "_5F".
TEST(KeyMapping, ALeafsKeyIsItsPathThenTheLeafToken) {
    const NodePath deck = {"MULTIPLAYER", "games", "g1", "deck"};
    EXPECT_EQ(KeyMapping::LeafKey(deck), "MULTIPLAYER.games.g1.deck._");
    EXPECT_EQ(KeyMapping::SubtreePattern(deck), "MULTIPLAYER.games.g1.deck.>");
    EXPECT_EQ(KeyMapping::LeafKey({}), "_");
    EXPECT_EQ(KeyMapping::SubtreePattern({}), ">");
    EXPECT_EQ(KeyMapping::PathOfLeafKey("MULTIPLAYER.games.g1.deck._"), deck);
    EXPECT_EQ(KeyMapping::PathOfLeafKey("Android.2026-12-23_2012_3A00_3A00._"),
              (NodePath{"Android", "2026-12-23 12:00:00"}));
    // In turn: no leaf token at the end, a leaf token in the middle, an empty name, a broken
    // escape.
    for (const char* key : {"a.b", "a._.b._", "a..b._", "_x._"}) {
        EXPECT_FALSE(KeyMapping::PathOfLeafKey(key).has_value()) << key;
    }
}

// KeyOfDepth(2) is "a.a._": two names, then the leaf token, which does not count as depth.
std::string KeyOfDepth(std::size_t names) {
    std::string key;
    for (std::size_t i = 0; i < names; ++i) key += "a.";
    return key + "_";
}

// The bucket is shared: a key of someone else's making must not nest the tree deeper than the
// tree is ever walked, nor a value deeper than a leaf.
TEST(KeyMapping, KeysDeeperThanTheTreeAndNestedValuesAreNoLeaves) {
    EXPECT_EQ(KeyMapping::PathOfLeafKey(KeyOfDepth(kTreeDepthLimit))->size(), kTreeDepthLimit);
    EXPECT_FALSE(KeyMapping::PathOfLeafKey(KeyOfDepth(kTreeDepthLimit + 1)).has_value());
    // One entry is too deep as a key and one as a value; both drop out without spoiling "b".
    const StoredLeaves leaves = {{KeyOfDepth(15000), "1"},
                                 {"a._", std::string(100000, '[') + std::string(100000, ']')},
                                 {"b._", "2"}};
    EXPECT_EQ(ValueFromLeaves({}, leaves), Json::parse(R"({"b":2})"));
}

TEST(KeyMapping, LeavesKeepTheirKind) {
    for (const Json& leaf : {Json("41"), Json(41), Json(-3), Json(true), Json(1.5), Json("")}) {
        const std::optional<Json> back = KeyMapping::DecodeValue(KeyMapping::EncodeValue(leaf));
        ASSERT_TRUE(back.has_value()) << leaf.dump();
        EXPECT_EQ(*back, leaf);
        EXPECT_EQ(back->is_string(), leaf.is_string()) << leaf.dump();
        // Equality alone would let 41 come back as 41.0, as Json compares numbers by value across
        // their kinds.
        EXPECT_EQ(back->is_number_integer(), leaf.is_number_integer()) << leaf.dump();
        EXPECT_EQ(back->is_boolean(), leaf.is_boolean()) << leaf.dump();
    }
    // "null", the object and the array are valid JSON, yet no leaves.
    for (const char* bytes : {"", "null", "{\"a\":1}", "[1]", "placeholder"}) {
        EXPECT_FALSE(KeyMapping::DecodeValue(bytes).has_value()) << bytes;
    }
}

TEST(TreeOnKeys, ASubtreeIsItsLeavesAndReadsBackWhole) {
    // The names are the texts "0" and "1", so this is an object and not an array.
    const Json ids = {{"0", "Phone"}, {"1", "Editor"}};
    const NodePath at = {"MULTIPLAYER", "games", "g1", "playersIds"};
    const StoredLeaves leaves = LeavesOf(at, ids);
    EXPECT_EQ(leaves, (StoredLeaves{{"MULTIPLAYER.games.g1.playersIds.0._", "\"Phone\""},
                                    {"MULTIPLAYER.games.g1.playersIds.1._", "\"Editor\""}}));
    EXPECT_EQ(ValueFromLeaves(at, leaves), ids);
    // Read from two levels higher, the same leaves come back wrapped in the names between: g1,
    // then playersIds.
    EXPECT_EQ(ValueFromLeaves({"MULTIPLAYER", "games"}, leaves),
              Json({{"g1", {{"playersIds", ids}}}}));
    EXPECT_EQ(ValueFromLeaves({"MULTIPLAYER", "matchmaking"}, leaves), Json());
    // Null means that nothing is there, so it has no leaves.
    EXPECT_TRUE(LeavesOf(at, Json()).empty());
}

TEST(TreeOnKeys, WhereTwoWritersCrossedTheChildrenWin) {
    // A leaf at "a" and a child below it: whatever their order as keys.
    for (const char* child : {"a.B._", "a.b._", "a.0._"}) {
        // "_" sorts after "B" and "0" but before "b", so the leaf "a._" comes after the child in
        // two cases and before it in one.
        const StoredLeaves leaves = {{"a._", "1"}, {child, "2"}};
        const Json value = ValueFromLeaves({}, leaves);
        ASSERT_TRUE(value["a"].is_object()) << child << ": " << value.dump();
    }
}

TEST(TreeOnKeys, UnreadableKeysAndValuesAreLeftOut) {
    // Besides keys and values that do not read: keys of names the tree refuses, which only
    // another client can have written ("a/b", "x.y", NUL, a byte that is not UTF-8).
    const StoredLeaves leaves = {{"a._", "1"},     {"b", "2"},       {"c._", "not json"},
                                 {"a_2Fb._", "3"}, {"x_2Ey._", "4"}, {"_00._", "5"},
                                 {"d._FF._", "6"}, {"d.e._", "7"}};
    // "d" keeps its readable child "e" although its other child is refused, and the refused names
    // leave no empty nodes behind.
    EXPECT_EQ(ValueFromLeaves({}, leaves), Json({{"a", 1}, {"d", {{"e", 7}}}}));
}

}  // namespace
}  // namespace engine
