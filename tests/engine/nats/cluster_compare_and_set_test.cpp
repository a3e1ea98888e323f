// Compare-and-set on a three-node cluster, the way the tree's transactions use it: of two updates
// at one revision exactly one wins, concurrent read-then-update increments all count, and a kill
// of the stream's leader between increments loses none. (nats-server 2.9 checked the expected
// revision before the replicated write, so that two updates at one revision could both win.)
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/db/database.h"
#include "engine/nats/nats_tree_database.h"
#include "engine/natsserver/raw_client.h"
#include "engine/natsserver/stream_replica.h"
#include "support/nats_fixture.h"

namespace engine {
namespace {

using natsserver_test::RawClient;
using testing::nats::NatsTestServer;
using namespace std::chrono_literals;

constexpr int kPairs = 200;
constexpr int kDevices = 4;
constexpr int kIncrementsEach = 100;
constexpr int kRounds = 10;
constexpr const char* kCounter = "Android/1_0_0/GAMES/STARTED/REGULAR";

// The sanitizer builds run several times slower; the server is as fast as ever.
constexpr std::chrono::seconds kBound{400};

class ClusterCompareAndSetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        try {
            nats_ = std::make_unique<NatsTestServer>(
                NatsTestServer::Options{.nodes = 3, .bound = kBound});
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
    }

    // Signed in as the matchmaker on one node only, so that the two sides of a race reach the
    // stream's leader from different nodes.
    NatsCredentials OnNode(int node) const {
        NatsCredentials credentials = nats_->Matchmaker();
        credentials.servers = {nats_->Server().ClientUrl(node)};
        return credentials;
    }

    // A device as the app makes one: its own connection, listing every node, the first one
    // differing from device to device.
    std::unique_ptr<Database> Device(int index) const {
        NatsSettings settings = nats_->SettingsFor<NatsSettings>(NatsRole::player);
        std::rotate(settings.servers.begin(), settings.servers.begin() + index % 3,
                    settings.servers.end());
        return std::make_unique<Database>(std::make_shared<NatsTreeDatabase>(settings));
    }

    // The node that leads the bucket's stream; none while no leader is known.
    std::optional<int> StreamLeader() {
        LocalNatsServer& server = nats_->Server();
        for (int i = 0; i < server.NodeCount(); ++i) {
            if (!server.Running(i)) continue;
            const auto copy = ReadStreamReplica(server.Ports(i).monitor, "KV_vorlin", 1s);
            if (copy && copy->leader == server.NodeName(i)) return i;
        }
        return std::nullopt;
    }

    std::unique_ptr<NatsTestServer> nats_;
};

// One increment as the statistics make one; true when it was told as written.
bool Increment(const Database& device) {
    std::promise<bool> told;
    device.Root().Child(kCounter).RunTransaction(
        [](const Json& current) -> std::optional<Json> {
            return Json(current.is_number_integer() ? current.get<int64_t>() + 1 : 1);
        },
        [&told](const Snapshot&, bool written) { told.set_value(written); },
        [&told](const DatabaseError&) { told.set_value(false); });
    return told.get_future().get();
}

Json Read(const Database& device) {
    std::promise<Json> read;
    device.Root().Child(kCounter).GetValueOnce(
        [&](const Snapshot& snapshot) { read.set_value(snapshot.Value()); },
        [&](const DatabaseError& error) { read.set_value("failed: " + error.message); });
    return read.get_future().get();
}

// Every device increments until it has count increments told as written, all at once; answers
// how many were told as failed on the way.
int IncrementTogether(const std::vector<std::unique_ptr<Database>>& devices, int count) {
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (const auto& device : devices) {
        threads.emplace_back([&device, &failed, count] {
            for (int written = 0; written < count;) {
                if (Increment(*device)) {
                    ++written;
                } else {
                    ++failed;
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    return failed;
}

TEST_F(ClusterCompareAndSetTest, OfTwoUpdatesAtOneRevisionExactlyOneWins) {
    RawClient first(OnNode(0));
    RawClient second(OnNode(1));
    ASSERT_EQ(first.Bound(), NATS_OK);
    ASSERT_EQ(second.Bound(), NATS_OK);
    std::vector<uint64_t> revisions(kPairs);
    for (int i = 0; i < kPairs; ++i) {
        const std::string key = "cas.pair" + std::to_string(i) + "._";
        ASSERT_EQ(kvStore_PutString(&revisions[static_cast<std::size_t>(i)], first.Bucket(),
                                    key.c_str(), "0"),
                  NATS_OK);
    }
    std::vector<int> winners(kPairs, 0);
    std::barrier start(2);
    auto race = [&](RawClient& client, const char* value) {
        for (int i = 0; i < kPairs; ++i) {
            const std::string key = "cas.pair" + std::to_string(i) + "._";
            start.arrive_and_wait();
            uint64_t revision = 0;
            if (kvStore_UpdateString(&revision, client.Bucket(), key.c_str(), value,
                                     revisions[static_cast<std::size_t>(i)]) == NATS_OK) {
                std::atomic_ref(winners[static_cast<std::size_t>(i)]).fetch_add(1);
            }
        }
    };
    std::thread a(race, std::ref(first), "first");
    std::thread b(race, std::ref(second), "second");
    a.join();
    b.join();
    const auto withOneWinner = std::count(winners.begin(), winners.end(), 1);
    const auto withTwo = std::count(winners.begin(), winners.end(), 2);
    std::cout << "compare-and-set on 3 nodes: " << withOneWinner << " of " << kPairs
              << " pairs with one winner, " << withTwo << " with two, "
              << kPairs - withOneWinner - withTwo << " with none" << std::endl;
    EXPECT_EQ(withOneWinner, kPairs);
}

TEST_F(ClusterCompareAndSetTest, ConcurrentIncrementsFromFourConnectionsAllCount) {
    std::vector<std::unique_ptr<Database>> devices;
    for (int i = 0; i < kDevices; ++i) devices.push_back(Device(i));
    int64_t before = 0;
    for (int round = 1; round <= kRounds; ++round) {
        const int failed = IncrementTogether(devices, kIncrementsEach);
        ASSERT_TRUE(nats_->Server().WaitUntilCopiesCurrent(30s));
        const Json total = Read(*devices[0]);
        ASSERT_TRUE(total.is_number_integer()) << total.dump();
        const int64_t added = total.get<int64_t>() - before;
        before = total.get<int64_t>();
        std::cout << "round " << round << ": " << kDevices << " x " << kIncrementsEach
                  << " increments added " << added << " (" << failed << " told as failed)"
                  << std::endl;
        EXPECT_EQ(added, kDevices * kIncrementsEach) << "round " << round;
    }
}

// The leader goes while no increment is under way; the increments after it are sent at once,
// while the others elect a new leader: those told as failed are made again, as a caller would.
TEST_F(ClusterCompareAndSetTest, LeaderKilledBetweenIncrementsLosesNone) {
    std::vector<std::unique_ptr<Database>> devices;
    for (int i = 0; i < kDevices; ++i) devices.push_back(Device(i));
    constexpr int kHalf = kIncrementsEach / 2;
    EXPECT_EQ(IncrementTogether(devices, kHalf), 0);
    const std::optional<int> leader = StreamLeader();
    ASSERT_TRUE(leader.has_value());
    nats_->KillNode(*leader);
    const auto killed = std::chrono::steady_clock::now();
    const int failed = IncrementTogether(devices, kHalf);
    const auto took = std::chrono::steady_clock::now() - killed;
    ASSERT_TRUE(nats_->Server().WaitUntilCopiesCurrent(30s));
    const Json total = Read(*devices[0]);
    std::cout << "leader " << nats_->Server().NodeName(*leader) << " killed after "
              << kDevices * kHalf << " increments; " << kDevices * kHalf
              << " more told as written in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms ("
              << failed << " told as failed and made again); total " << total.dump() << std::endl;
    EXPECT_EQ(total, kDevices * kIncrementsEach);
}

}  // namespace
}  // namespace engine
