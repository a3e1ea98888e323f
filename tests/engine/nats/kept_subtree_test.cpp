// The subtree a listener keeps, one key at a time: its value stays what the whole subtree's keys
// make, and each change names exactly the children it changed.
#include "engine/nats/kept_subtree.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/db/child_changes.h"
#include "engine/nats/tree_on_keys.h"

namespace engine {
namespace {

// Feeds stored keys and their JSON texts to a KeptSubtree and checks two things after a call: the
// Change it returned and the value it now holds. The first test walks a scripted list through
// Apply, and the second swaps the whole content with Replace. The last mixes both calls at random
// and takes its expectations from ValueFromLeaves and ChildChangesBetween, which work on a full
// map of the leaves. All of them root the subtree at this node, so only keys below
// MULTIPLAYER.matchmaking can count.
const NodePath kNode = {"MULTIPLAYER", "matchmaking"};

using Change = KeptSubtree::Change;

// A step's expectations hold only after all the steps before it, since the kept state carries
// over. A stored of nullopt removes the key.
struct StepCase {
    const char* why;
    std::string key;
    std::optional<std::string> stored;
    // The children that differ, then whether the node's value differs at all. The flag is needed
    // because a change of the node's own leaf names no child: {{}, true}. An empty Change means
    // nothing visible moved.
    Change change;
    Json value;  // the node's value after the step
};

// One sequence of steps from an empty node, each checked in turn.
TEST(KeptSubtree, TellsWhatEachChangeDid) {
    // Order matters: some rows store a leaf that stays hidden until a later row uncovers it. With
    // p2.at._ at 5, storing 1 under p2._ changes nothing; once p2.at._ is removed, p2 becomes 1.
    // In the same way "own" appears only when the last child has gone.
    const StepCase steps[] = {
        {"a child's first leaf",
         "MULTIPLAYER.matchmaking.p1._",
         "\"g1\"",
         {{"p1"}, true},
         {{"p1", "g1"}}},
        {"the same bytes again", "MULTIPLAYER.matchmaking.p1._", "\"g1\"", {}, {{"p1", "g1"}}},
        {"a deeper leaf of another child",
         "MULTIPLAYER.matchmaking.p2.at._",
         "5",
         {{"p2"}, true},
         {{"p1", "g1"}, {"p2", {{"at", 5}}}}},
        {"a key outside the node",
         "MULTIPLAYER.presence.p1._",
         "true",
         {},
         {{"p1", "g1"}, {"p2", {{"at", 5}}}}},
        {"a key that is no leaf's",
         "MULTIPLAYER.matchmaking.p3",
         "1",
         {},
         {{"p1", "g1"}, {"p2", {{"at", 5}}}}},
        {"bytes that are no leaf's",
         "MULTIPLAYER.matchmaking.p3._",
         "{nope",
         {},
         {{"p1", "g1"}, {"p2", {{"at", 5}}}}},
        {"the node's own leaf under its children",
         "MULTIPLAYER.matchmaking._",
         "\"own\"",
         {},
         {{"p1", "g1"}, {"p2", {{"at", 5}}}}},
        {"a child's leaf and a node below it crossed",
         "MULTIPLAYER.matchmaking.p2._",
         "1",
         {},
         {{"p1", "g1"}, {"p2", {{"at", 5}}}}},
        {"the node below goes: the leaf shows",
         "MULTIPLAYER.matchmaking.p2.at._",
         std::nullopt,
         {{"p2"}, true},
         {{"p1", "g1"}, {"p2", 1}}},
        {"removing what is not there",
         "MULTIPLAYER.matchmaking.p9._",
         std::nullopt,
         {},
         {{"p1", "g1"}, {"p2", 1}}},
        {"a child goes", "MULTIPLAYER.matchmaking.p1._", std::nullopt, {{"p1"}, true}, {{"p2", 1}}},
        {"the last child goes: the own leaf shows",
         "MULTIPLAYER.matchmaking.p2._",
         std::nullopt,
         {{"p2"}, true},
         "own"},
        {"the own leaf changes", "MULTIPLAYER.matchmaking._", "\"other\"", {{}, true}, "other"},
        {"the own leaf goes", "MULTIPLAYER.matchmaking._", std::nullopt, {{}, true}, Json()},
    };
    KeptSubtree kept(kNode);
    for (const StepCase& step : steps) {
        SCOPED_TRACE(step.why);
        EXPECT_EQ(kept.Apply(step.key, step.stored), step.change);
        EXPECT_EQ(kept.Value(), step.value);
    }
}

TEST(KeptSubtree, AReplacementTellsOnlyWhatDiffersFromBefore) {
    KeptSubtree kept(kNode);
    // Only sets the starting state, so its Change is not looked at.
    kept.Replace({{"MULTIPLAYER.matchmaking.p1._", "1"},
                  {"MULTIPLAYER.matchmaking.p2.a._", "2"},
                  {"MULTIPLAYER.matchmaking.p2.b._", "3"},
                  {"MULTIPLAYER.matchmaking.p3._", "4"}});
    // p1 is unchanged and must not be named; p2 loses b, p3 is absent and p4 is new, which gives
    // p2, p3 and p4.
    const Change change = kept.Replace({{"MULTIPLAYER.matchmaking.p1._", "1"},
                                        {"MULTIPLAYER.matchmaking.p2.a._", "2"},
                                        {"MULTIPLAYER.matchmaking.p4._", "5"}});
    EXPECT_EQ(change, (Change{{"p2", "p3", "p4"}, true}));
    EXPECT_EQ(kept.Value(), Json({{"p1", 1}, {"p2", {{"a", 2}}}, {"p4", 5}}));
    EXPECT_EQ(kept.Replace({{"MULTIPLAYER.matchmaking.p1._", "1"},
                            {"MULTIPLAYER.matchmaking.p2.a._", "2"},
                            {"MULTIPLAYER.matchmaking.p4._", "5"}}),
              Change{});
}

// Random puts and removals over a few children, leaves and nodes crossing: after each, the value
// is the one the whole subtree's keys make, and the change is the difference between the two.
TEST(KeptSubtree, AgreesWithTheWholeSubtreeAfterEveryChange) {
    // The keys under a nest three deep, so a leaf can be hidden by one further down. c_2Fd begins
    // with the text of c but is a separate child.
    const std::vector<std::string> keys = {
        "MULTIPLAYER.matchmaking._",      "MULTIPLAYER.matchmaking.a._",
        "MULTIPLAYER.matchmaking.a.x._",  "MULTIPLAYER.matchmaking.a.x.y._",
        "MULTIPLAYER.matchmaking.b._",    "MULTIPLAYER.matchmaking.b.z._",
        "MULTIPLAYER.matchmaking.c._",    "MULTIPLAYER.matchmaking.c_2Fd._",
        "MULTIPLAYER.matchmaking.c.0.1._"};
    const std::vector<std::optional<std::string>> values = {std::nullopt, "1", "2", "\"t\"",
                                                            "true"};
    // The fixed seed makes the sequence repeat, so a failing run and step can be reached again.
    std::mt19937 random(7);
    for (int run = 0; run < 20; ++run) {
        KeptSubtree kept(kNode);
        StoredLeaves all;
        for (int step = 0; step < 200; ++step) {
            const std::string& key = keys[random() % keys.size()];
            const std::optional<std::string>& stored = values[random() % values.size()];
            // Must be taken before the map is altered, or there would be no difference left to
            // compare.
            const Json before = ValueFromLeaves(kNode, all);
            if (stored) {
                all[key] = *stored;
            } else {
                all.erase(key);
            }
            const Json after = ValueFromLeaves(kNode, all);
            std::vector<std::string> changed;
            for (const ChildChange& child : ChildChangesBetween(before, after))
                changed.push_back(child.key);
            // The map already includes this step, so replacing everything with it must report the
            // same Change as applying the single key.
            const Change change = random() % 4 == 0 ? kept.Replace(all) : kept.Apply(key, stored);
            ASSERT_EQ(kept.Value(), after) << "run " << run << ", step " << step;
            ASSERT_EQ(change, (Change{changed, before != after}))
                << "run " << run << ", step " << step << ": " << key << " = "
                << stored.value_or("(gone)");
        }
    }
}

}  // namespace
}  // namespace engine
