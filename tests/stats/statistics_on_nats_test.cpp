// The usage statistics on a shared bucket of a real NATS server: counters and records written
// from several connections at once, as several devices write them.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "engine/db/database.h"
#include "engine/nats/nats_tree_database.h"
#include "engine/platform/platform.h"
#include "stats/fb_database_manager.h"
#include "stats/firebase_storage_type.h"
#include "support/nats_fixture.h"

namespace vorlin {
namespace {

using engine::Json;
using namespace std::chrono_literals;

// Runs the statistics against a NATS server from the shared fixture. Read and Write turn the
// asynchronous database calls into blocking ones, so a test can set up and check stored values
// step by step.
class StatisticsOnNats : public testing::nats::NatsSingleNodeTest {
  protected:
    // A device: a connection of its own, signed in as a player.
    std::unique_ptr<engine::Database> Device() {
        return std::make_unique<engine::Database>(std::make_shared<engine::NatsTreeDatabase>(
            Nats().SettingsFor<engine::NatsSettings>(engine::NatsRole::player)));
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

TEST_F(StatisticsOnNats, CountersStartAtOneAndGoOnFromWhatIsStored) {
    // Starts from the current values so that only the version changes. SetValues hands back the
    // earlier ones, which are restored at the end because the platform's values are shared by the
    // whole process.
    engine::PlatformValues values = engine::Platform::Values();
    values.appVersion = "1.4.2";
    const engine::PlatformValues previous = engine::Platform::SetValues(values);
    const std::unique_ptr<engine::Database> device = Device();
    FBDatabaseManager::reference = device->Root();

    // Nothing is stored for this counter yet, so it should become 1. The other one is set to 41
    // first and should become 42.
    FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::GAMES_STARTED_REGULAR);
    Write(*device, "Android/1_4_2/ADERR/INTLOAD", 41);
    FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::ADERR_INTLOAD);
    // The increments report to nobody here, so this wait is what makes them visible to the reads
    // below.
    device->WaitUntilIdle();
    EXPECT_EQ(Read(*device, "Android/1_4_2/GAMES/STARTED/REGULAR"), 1);
    EXPECT_EQ(Read(*device, "Android/1_4_2/ADERR/INTLOAD"), 42);
    // Reading the whole branch shows that nothing else was written. The dots of version 1.4.2
    // appear as underscores in its key.
    EXPECT_EQ(Read(*device, "Android"),
              Json({{"1_4_2",
                     {{"GAMES", {{"STARTED", {{"REGULAR", 1}}}}}, {"ADERR", {{"INTLOAD", 42}}}}}}));
    FBDatabaseManager::reference.reset();
    engine::Platform::SetValues(previous);
}

// Four devices increment one counter 25 times each, all at once: every increment counts.
TEST_F(StatisticsOnNats, ConcurrentIncrementsFromFourConnectionsAllCount) {
    std::vector<std::unique_ptr<engine::Database>> devices;
    for (int i = 0; i < 4; ++i) devices.push_back(Device());
    const std::string path = "Android/1_0_0/GAMES/STARTED/REVERSE";
    Write(*devices[0], path, 7);
    std::vector<std::thread> threads;
    for (auto& device : devices) {
        // Capturing device by reference is sound because the vector is filled before the first
        // thread starts and does not change until they are joined.
        threads.emplace_back([&device, &path] {
            const engine::DatabaseReference counter = device->Root().Child(path);
            for (int i = 0; i < 25; ++i) IncrementCounter(counter);
            // Waiting inside the thread means that its 25 increments are finished once it has been
            // joined.
            device->WaitUntilIdle();
        });
    }
    for (std::thread& thread : threads) thread.join();
    // The counter starts at 7 and gains 4 x 25 = 100, so a single lost update would give 106. It
    // is read through a different connection from the one that wrote the 7.
    EXPECT_EQ(Read(*devices[1], path), 7 + 100);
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
