// Writes that do not wait for each other: sets started back to back land in the order started,
// are told in that order, once each, and what comes after them (a read, a transaction, a closing
// database) sees them.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/db/embedded_tree_database.h"
#include "engine/nats/nats_tree_database.h"
#include "support/nats_fixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

constexpr auto kBound = 30s;

// What the handlers were told, in the order they were told.
class Told {
  public:
    WriteHandlers Write(const std::string& name) {
        return {[this, name] { Add(name + " ok"); },
                [this, name](const DatabaseError& error) { Add(name + " " + CodeOf(error)); }};
    }
    ReadHandlers Read(const std::string& name) {
        return {
            [this, name](const Snapshot& snapshot) { Add(name + " " + snapshot.Value().dump()); },
            [this, name](const DatabaseError& error) { Add(name + " " + CodeOf(error)); }};
    }
    std::function<void()> Work(const std::string& name) {
        return [this, name] { Add(name); };
    }
    // Everything told, once count have been (fewer when they do not come in time).
    std::vector<std::string> First(std::size_t count) {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, kBound, [&] { return told_.size() >= count; });
        return told_;
    }

  private:
    static std::string CodeOf(const DatabaseError& error) {
        switch (error.code) {
            case DatabaseErrorCode::permission:
                return "refused";
            case DatabaseErrorCode::unavailable:
                return "unavailable";
            case DatabaseErrorCode::cancelled:
                return "cancelled";
            default:
                return "failed: " + error.message;
        }
    }
    void Add(std::string entry) {
        std::lock_guard lock(mutex_);
        told_.push_back(std::move(entry));
        arrived_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> told_;
};

Json Read(TreeDatabase& database, const NodePath& path) {
    auto read = std::make_shared<std::promise<Json>>();
    database.Get(path, {[read](const Snapshot& snapshot) { read->set_value(snapshot.Value()); },
                        [read](const DatabaseError& error) {
                            read->set_value("failed: " + error.message);
                        }});
    auto value = read->get_future();
    if (value.wait_for(kBound) != std::future_status::ready) return "no answer";
    return value.get();
}

NodePath Below(NodePath path, const std::string& name) {
    path.push_back(name);
    return path;
}

// The same sets against the embedded tree give what the bucket must hold afterwards.
struct Step {
    std::string child;
    Json value;
};

// Many leaves on few keys, nodes replacing leaves and leaves replacing nodes, removals: a write
// that landed out of order, or a plan read before the writes it depends on, leaves another tree.
std::vector<Step> MixedSteps(int count) {
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        const std::string key = "k" + std::to_string(i % 7);
        switch (i % 5) {
            case 0:
                steps.push_back({key, i});
                break;
            case 1:
                steps.push_back({key, Json({{"a", i}, {"b", {{"c", i}}}})});
                break;
            case 2:
                steps.push_back({key + "/b/c", "leaf " + std::to_string(i)});
                break;
            case 3:
                steps.push_back({key + "/a", nullptr});
                break;
            default:
                steps.push_back({"flat" + std::to_string(i), i});
                break;
        }
    }
    return steps;
}

NodePath PathOf(NodePath root, const std::string& child) {
    std::string name;
    for (char c : child + "/") {
        if (c != '/') {
            name += c;
            continue;
        }
        root.push_back(name);
        name.clear();
    }
    return root;
}

Json Expected(const NodePath& root, const std::vector<Step>& steps) {
    EmbeddedTreeDatabase embedded;
    for (const Step& step : steps) embedded.Set(PathOf(root, step.child), step.value, {});
    return Read(embedded, root);
}

class PipelinedWrites : public testing::nats::NatsSingleNodeTest,
                        public ::testing::WithParamInterface<int> {
  protected:
    std::shared_ptr<NatsTreeDatabase> Connection(int writesInFlight) {
        return std::make_shared<NatsTreeDatabase>(
            Nats().SettingsFor<NatsSettings>(NatsRole::matchmaker), writesInFlight);
    }
};

class PipelinedWritesOnOneNode : public testing::nats::NatsSingleNodeTest {};

// One write at a time, a window that fills at once, and the default.
INSTANTIATE_TEST_SUITE_P(WritesInFlight, PipelinedWrites,
                         ::testing::Values(1, 4, NatsTreeDatabase::kWritesInFlight));

TEST_P(PipelinedWrites, SetsBackToBackLandInOrderAndAreToldInOrder) {
    const NodePath root{"pipelined", "mixed"};
    const std::vector<Step> steps = MixedSteps(300);
    const auto database = Connection(GetParam());
    Told told;
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string name = "set " + std::to_string(i);
        database->Set(PathOf(root, steps[i].child), steps[i].value, told.Write(name));
        expected.push_back(name + " ok");
    }
    // Queued behind the sets without waiting for them: each sees what they wrote.
    const Json tree = Expected(root, steps);
    database->Get(root, told.Read("get"));
    expected.push_back("get " + tree.dump());
    database->Complete(told.Work("complete"));
    expected.push_back("complete");
    const std::vector<std::string> all = told.First(expected.size());
    ASSERT_EQ(all.size(), expected.size());
    for (std::size_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i], expected[i]) << "told " << i;
    EXPECT_TRUE(database->WaitUntilIdleFor(kBound));
}

// A set reads what its node holds while the sets queued before it have not yet run: what they
// send there afterwards must count, not the value read before.
TEST_P(PipelinedWrites, ASetSeesTheNodeAsTheSetsQueuedBeforeItLeaveIt) {
    const struct {
        const char* name;
        std::vector<Step> landed;
        std::vector<Step> backToBack;
    } cases[] = {
        {"a leaf becomes a node, then a leaf again", {{"n", 1}}, {{"n/b/c", "x"}, {"n", 2}}},
        {"a node becomes a leaf, then a node again", {{"n/b/c", "x"}}, {{"n", 1}, {"n/b/c", "y"}}},
        {"a leaf removed, then set below", {{"n", 1}}, {{"n", nullptr}, {"n/b", 2}}},
        {"a node replaced by a node, then a leaf",
         {{"n/a", 1}},
         {{"n", Json({{"b", 2}})}, {"n", 3}}},
    };
    const auto database = Connection(GetParam());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NodePath root{"pipelined", "reshape", c.name};
        for (const Step& step : c.landed) database->Set(PathOf(root, step.child), step.value, {});
        ASSERT_TRUE(database->WaitUntilIdleFor(kBound));
        for (const Step& step : c.backToBack) {
            database->Set(PathOf(root, step.child), step.value, {});
        }
        std::vector<Step> all = c.landed;
        all.insert(all.end(), c.backToBack.begin(), c.backToBack.end());
        EXPECT_EQ(Read(*database, root), Expected(root, all));
    }
}

TEST_P(PipelinedWrites, ATransactionDecidesOnTheSetsBeforeIt) {
    const NodePath counter{"pipelined", "counter"};
    const auto database = Connection(GetParam());
    Told told;
    for (int i = 0; i < 50; ++i) database->Set(counter, i * 10, told.Write("set"));
    database->Transact(
        counter, [](const Json& current) { return std::optional<Json>(current.get<int>() + 1); },
        {[&told](const Snapshot& value, bool written) {
             told.Work("counted " + value.Value().dump() + (written ? " written" : ""))();
         },
         {}});
    const std::vector<std::string> all = told.First(51);
    ASSERT_EQ(all.size(), 51u);
    EXPECT_EQ(all.back(), "counted 491 written");
    EXPECT_EQ(Read(*database, counter), 491);
}

// A player may write its own presence but not another's (refused when it reads the node first),
// nor a game's players (refused when the write itself reaches the server): each refusal is told
// in its place, and the writes around it land.
TEST_F(PipelinedWritesOnOneNode, ARefusedWriteAmongOthersIsToldInItsPlaceAndTheRestLand) {
    NatsTreeDatabase matchmaker(Nats().SettingsFor<NatsSettings>(NatsRole::matchmaker));
    const NodePath players{"MULTIPLAYER", "games", "g1", "playersIds"};
    ASSERT_EQ(Read(matchmaker, players), Json()) << "a fresh server";
    Told setup;
    matchmaker.Set(players, Json({{"0", "p1"}, {"1", "p2"}}), setup.Write("players"));
    ASSERT_EQ(setup.First(1), std::vector<std::string>{"players ok"});

    NatsTreeDatabase player(Nats().SettingsForPlayer<NatsSettings>("p1", "g1"));
    const NodePath own{"MULTIPLAYER", "presence", "p1"};
    Told told;
    std::vector<std::string> expected;
    for (int i = 0; i < 30; ++i) {
        const std::string name = "presence " + std::to_string(i);
        if (i == 10) {
            player.Set({"MULTIPLAYER", "presence", "p2"}, "taken", told.Write("other's presence"));
            expected.push_back("other's presence refused");
        }
        if (i == 20) {
            player.Set(Below(players, "0"), "p1 twice", told.Write("players"));
            expected.push_back("players refused");
        }
        player.Set(own, i, told.Write(name));
        expected.push_back(name + " ok");
    }
    EXPECT_EQ(told.First(expected.size()), expected);
    EXPECT_EQ(Read(player, own), 29);
    EXPECT_EQ(Read(matchmaker, players), Json({{"0", "p1"}, {"1", "p2"}}));
    EXPECT_EQ(Read(matchmaker, {"MULTIPLAYER", "presence", "p2"}), Json());
}

// The database closes with writes still queued and unanswered: it carries them out and tells
// each before it is gone.
TEST_F(PipelinedWritesOnOneNode, ClosingCarriesOutTheWritesUnderWay) {
    const NodePath root{"pipelined", "closing"};
    Told told;
    std::vector<std::string> expected;
    Json tree = Json::object();
    {
        NatsTreeDatabase closing(Nats().SettingsFor<NatsSettings>(NatsRole::matchmaker));
        for (int i = 0; i < 400; ++i) {
            const std::string name = "k" + std::to_string(i);
            closing.Set(Below(root, name), i, told.Write(name));
            expected.push_back(name + " ok");
            tree[name] = i;
        }
    }
    EXPECT_EQ(told.First(expected.size()), expected);
    NatsTreeDatabase reader(Nats().SettingsFor<NatsSettings>(NatsRole::matchmaker));
    EXPECT_EQ(Read(reader, root), tree);
}

}  // namespace
}  // namespace engine
