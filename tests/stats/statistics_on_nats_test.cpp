// The usage statistics on a shared bucket of a real NATS server: counters and records written
// from several connections at once, as several devices write them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "engine/db/database.h"
#include "engine/nats/key_mapping.h"
#include "engine/nats/nats_tree_database.h"
#include "engine/natsserver/raw_client.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs_test_support.h"
#include "stats/fb_database_manager.h"
#include "stats/firebase_storage_type.h"
#include "support/nats_fixture.h"

namespace vorlin {
namespace {

using engine::Json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

template <int Nodes>
class StatisticsOnNatsTest : public testing::nats::NatsServerTest<Nodes> {
  protected:
    // A device: a connection of its own, signed in as a player. On a cluster the devices start
    // on different nodes: the first server they list differs.
    std::unique_ptr<engine::Database> Device(int index = 0) {
        auto settings =
            this->Nats().template SettingsFor<engine::NatsSettings>(engine::NatsRole::player);
        std::rotate(settings.servers.begin(),
                    settings.servers.begin() + index % static_cast<int>(settings.servers.size()),
                    settings.servers.end());
        return std::make_unique<engine::Database>(
            std::make_shared<engine::NatsTreeDatabase>(std::move(settings)));
    }

    // Blocks until the read is answered, which also keeps the promise alive for the callbacks that
    // refer to it.
    static Json Read(const engine::Database& device, const std::string& path) {
        std::promise<Json> read;
        device.Root().Child(path).GetValueOnce(
            [&](const engine::Snapshot& snapshot) { read.set_value(snapshot.Value()); },
            [&](const engine::DatabaseError& error) {
                // A failed read becomes a text that matches no expected value, so the test fails
                // with the reason in its output and does not hang.
                read.set_value("failed: " + error.message);
            });
        return read.get_future().get();
    }

    // Returns once the write has ended either way. A failure is not reported here and shows only
    // in what a later Read finds.
    static void Write(const engine::Database& device, const std::string& path, Json value) {
        std::promise<void> written;
        device.Root().Child(path).SetValue(
            std::move(value), [&] { written.set_value(); },
            [&](const engine::DatabaseError&) { written.set_value(); });
        written.get_future().wait();
    }
};

using StatisticsOnNats = StatisticsOnNatsTest<1>;
using StatisticsOnNatsCluster = StatisticsOnNatsTest<3>;

TEST_F(StatisticsOnNats, CountersStartAtOneAndGoOnFromWhatIsStored) {
    engine::PlatformValues values = engine::Platform::Values();
    values.appVersion = "1.4.2";
    const engine::PlatformValues previous = engine::Platform::SetValues(values);
    const std::unique_ptr<engine::Database> device = Device();
    FBDatabaseManager statistics;
    statistics.reference = device->Root();

    statistics.IncrementFirebaseValue(FirebaseStorageType::GAMES_STARTED_REGULAR);
    Write(*device, "Android/1_4_2/ADERR/INTLOAD", 41);
    statistics.IncrementFirebaseValue(FirebaseStorageType::ADERR_INTLOAD);
    device->WaitUntilIdle();
    EXPECT_EQ(Read(*device, "Android/1_4_2/GAMES/STARTED/REGULAR"), 1);
    EXPECT_EQ(Read(*device, "Android/1_4_2/ADERR/INTLOAD"), 42);
    EXPECT_EQ(Read(*device, "Android"),
              Json({{"1_4_2",
                     {{"GAMES", {{"STARTED", {{"REGULAR", 1}}}}}, {"ADERR", {{"INTLOAD", 42}}}}}}));
    statistics.reference.reset();
    engine::Platform::SetValues(previous);
}

// Four devices increment one counter 25 times each, all at once: every increment counts, also
// when the first ones find the counter damaged and mend it together.
TEST_F(StatisticsOnNats, ConcurrentIncrementsFromFourConnectionsAllCount) {
    const struct {
        const char* kind;
        Json stored;
        int expected;
    } cases[] = {
        {"COUNTED", 7, 7 + 100},
        {"WORD", "abc", 100},
        {"NODE", Json{{"a", 1}, {"b", 2}}, 100},
    };
    std::vector<std::unique_ptr<engine::Database>> devices;
    for (int i = 0; i < 4; ++i) devices.push_back(Device());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string path = std::string("Android/1_0_0/GAMES/STARTED/") + c.kind;
        Write(*devices[0], path, c.stored);
        std::vector<std::thread> threads;
        for (auto& device : devices) {
            threads.emplace_back([&device, &path] {
                const engine::DatabaseReference counter = device->Root().Child(path);
                for (int i = 0; i < 25; ++i) IncrementCounter(counter);
                device->WaitUntilIdle();
            });
        }
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(Read(*devices[1], path), c.expected);
    }
}

// Another client may leave a counter's key holding bytes that are no value of the tree: the
// increment counts from 0, and the log says once what was there.
TEST_F(StatisticsOnNats, ACounterLeftAsBytesThatAreNoValueCountsFromZero) {
    const struct {
        const char* kind;
        const char* bytes;
    } cases[] = {
        {"NULL", "null"}, {"WORD", "abc"}, {"NODE", R"({"a":1})"}, {"LIST", "[1,2]"}, {"EMPTY", ""},
    };
    natsserver_test::RawClient raw(Nats().Matchmaker());
    ASSERT_EQ(raw.Bound(), NATS_OK);
    const std::unique_ptr<engine::Database> device = Device();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const engine::NodePath path = {"Android", "1_0_0", "RAW", c.kind};
        ASSERT_EQ(raw.Put(engine::KeyMapping::LeafKey(path), c.bytes), NATS_OK);
        const engine::DatabaseReference counter = device->Root().Child(engine::PathText(path));

        engine::testing::LogCapture log;
        IncrementCounter(counter);
        device->WaitUntilIdle();
        EXPECT_EQ(Read(*device, counter.Path()), 1);
        IncrementCounter(counter);
        device->WaitUntilIdle();
        EXPECT_EQ(Read(*device, counter.Path()), 2);
        EXPECT_THAT(log.errors, ElementsAre(HasSubstr(counter.Path())));
    }
}

// Two devices on different nodes of the cluster mend the same damaged counter at the same moment:
// both increments count, round after round.
TEST_F(StatisticsOnNatsCluster, TwoDevicesMendingOneCounterAtOnceBothCount) {
    constexpr int kRounds = 10;
    const Json damaged[] = {"abc", Json{{"a", 1}, {"b", 2}}};
    const std::unique_ptr<engine::Database> first = Device(0);
    const std::unique_ptr<engine::Database> second = Device(1);
    for (int round = 0; round < kRounds; ++round) {
        const std::string path = "Android/1_0_0/MENDED/R" + std::to_string(round);
        SCOPED_TRACE(path);
        Write(*first, path, damaged[round % 2]);
        std::latch start(2);
        const auto mend = [&start, &path](const engine::Database& device) {
            start.arrive_and_wait();
            IncrementCounter(device.Root().Child(path));
            device.WaitUntilIdle();
        };
        std::thread a(mend, std::cref(*first));
        std::thread b(mend, std::cref(*second));
        a.join();
        b.join();
        // A copy of the bucket applies a write a moment after the stream stored it.
        Json value;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        do {
            value = Read(*first, path);
        } while (value != 2 && std::chrono::steady_clock::now() < deadline);
        EXPECT_EQ(value, 2);
    }
}

// Two devices write a record of the same kind in the same second: both are kept.
TEST_F(StatisticsOnNats, TwoRecordsOfTheSameSecondAreBothKept) {
    const std::unique_ptr<engine::Database> first = Device();
    const std::unique_ptr<engine::Database> second = Device();
    const std::string kind = "Android/1_0_0/INVALIDMOVE";
    const std::string time = "2026-12-23 12:00:00";
    std::thread a([&] {
        SaveRecord(first->Root().Child(kind), time, "3 5 7 => K");
        first->WaitUntilIdle();
    });
    std::thread b([&] {
        SaveRecord(second->Root().Child(kind), time, "5 4 3 => Q");
        second->WaitUntilIdle();
    });
    a.join();
    b.join();
    const Json records = Read(*first, kind);
    ASSERT_TRUE(records.is_object()) << records.dump();
    EXPECT_EQ(records.size(), 2u) << records.dump();
    // Both keys have to be asserted before they are used below, since operator[] on a const Json
    // requires the key to exist.
    ASSERT_TRUE(records.contains(time)) << records.dump();
    ASSERT_TRUE(records.contains(time + " (2)")) << records.dump();
    // Either device may get the plain time as its key, so the test checks only that the two
    // records differ, not which is which.
    EXPECT_NE(records[time], records[time + " (2)"]);
}

}  // namespace
}  // namespace vorlin
