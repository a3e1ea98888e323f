// Waiting a bounded time for what was started: a transaction and the one its handler started are
// saved when the wait says so; held-back work makes it give up at the bound; and the
// process-wide backend is drained and closed at the end, or left running when it is stuck.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>

#include "engine/db/database.h"
#include "engine/db/db_test_support.h"
#include "engine/db/embedded_tree_database.h"
#include "engine/db/tree_file.h"
#include "engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::Gate;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;
using Clock = std::chrono::steady_clock;

// Long enough never to be reached by a wait that should succeed.
constexpr std::chrono::milliseconds kLong = 20s;

class BoundedWaitTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return folder.Path() / "statistics.json"; }
    std::shared_ptr<EmbeddedTreeDatabase> OpenBackend() const {
        return std::make_shared<EmbeddedTreeDatabase>(File());
    }
    Json OnDisk() const { return ReadTreeFile(File()).tree; }

    // What the statistics do: a counter incremented by a transaction, and a record whose key is
    // taken, so that its transaction's handler, which holds the node, starts the next key's.
    static void CountAndRecord(const Database& database) {
        database.Root().Child("counter").RunTransaction(
            [](const Json& current) { return Json(current.get<int>() + 1); });
        const DatabaseReference records = database.Root().Child("records");
        const auto ifAbsent = [](const Json& current) -> std::optional<Json> {
            if (!current.is_null()) return std::nullopt;
            return Json("started");
        };
        const auto next = [records, ifAbsent](const Snapshot&, bool written) {
            if (!written) records.Child("t (2)").RunTransaction(ifAbsent);
        };
        records.Child("t").RunTransaction(ifAbsent, next);
    }
    static constexpr const char* kBefore = R"({"counter":41,"records":{"t":"earlier"}})";
    static constexpr const char* kAfter =
        R"json({"counter":42,"records":{"t":"earlier","t (2)":"started"}})json";

    TempFolder folder;
};

TEST_F(BoundedWaitTest, ATransactionAndTheOneItsHandlerStartedAreSavedWhenTheWaitAnswersTrue) {
    WriteFile(File(), kBefore);
    const Database database(OpenBackend());
    Gate gate;
    gate.HoldNow(*database.Backend());
    CountAndRecord(database);
    gate.Open();
    EXPECT_TRUE(database.WaitUntilIdleFor(kLong));
    EXPECT_EQ(OnDisk(), Json::parse(kAfter));
}

TEST_F(BoundedWaitTest, NothingPendingAnswersTrueWithoutWaiting) {
    const Database database(OpenBackend());
    EXPECT_TRUE(database.WaitUntilIdleFor(0ms)) << "a new database";
    database.Root().Child("n").SetValue(1);
    database.WaitUntilIdle();
    EXPECT_TRUE(database.WaitUntilIdleFor(0ms)) << "after its writes";
}

TEST_F(BoundedWaitTest, WorkHeldBackMakesTheWaitGiveUpAtTheBound) {
    const Database database(OpenBackend());
    Gate gate;
    gate.HoldNow(*database.Backend());
    database.Root().Child("n").SetValue(1);

    const auto start = Clock::now();
    EXPECT_FALSE(database.WaitUntilIdleFor(50ms));
    EXPECT_GE(Clock::now() - start, 50ms);
    EXPECT_TRUE(ReadTreeFile(File()).missing);

    gate.Open();
    EXPECT_TRUE(database.WaitUntilIdleFor(kLong));
    EXPECT_EQ(OnDisk(), Json::parse(R"({"n":1})"));
}

TEST_F(BoundedWaitTest, OnTheCompletionThreadItAnswersFalseAtOnce) {
    const Database database(OpenBackend());
    std::optional<bool> answer;
    Clock::duration took{};
    database.Root().Child("n").SetValue(1);
    database.Backend()->Complete([&] {
        const auto start = Clock::now();
        answer = database.WaitUntilIdleFor(kLong);
        took = Clock::now() - start;
    });
    EXPECT_TRUE(database.WaitUntilIdleFor(kLong));
    EXPECT_EQ(answer, false);
    EXPECT_LT(took, kLong / 2) << "waited for itself";
}

TEST_F(BoundedWaitTest, ClosingSavesWhatWasStartedJustBeforeAndClosesIt) {
    WriteFile(File(), kBefore);
    auto backend = OpenBackend();
    const std::weak_ptr<TreeDatabase> watched = backend;
    Gate gate;
    {
        const Database database(backend);
        gate.HoldNow(*database.Backend());
        CountAndRecord(database);
    }
    // As when the game quits: the app and the record's handler hold the backend, and its first
    // transaction has not run yet.
    gate.Open();
    EXPECT_TRUE(Database::CloseWithin(std::move(backend), kLong));
    EXPECT_TRUE(watched.expired()) << "still open after the close";
    EXPECT_EQ(OnDisk(), Json::parse(kAfter));
}

TEST_F(BoundedWaitTest, ClosingGivesUpAtTheBoundAndLeavesTheBackendRunning) {
    auto backend = OpenBackend();
    const std::weak_ptr<TreeDatabase> watched = backend;
    Gate gate;
    gate.HoldNow(*backend);
    Database(backend).Root().Child("record").SetValue("started");

    const auto start = Clock::now();
    EXPECT_FALSE(Database::CloseWithin(std::move(backend), 50ms));
    // Closing it would have waited for the held work: the gate's deadline.
    EXPECT_LT(Clock::now() - start, Gate::kDeadline / 2);

    gate.Open();
    const std::shared_ptr<TreeDatabase> running = watched.lock();
    ASSERT_NE(running, nullptr);
    EXPECT_TRUE(running->WaitUntilIdleFor(kLong));
    EXPECT_EQ(OnDisk(), Json::parse(R"({"record":"started"})"));
}

TEST_F(BoundedWaitTest, ClosingNoBackendAnswersAtOnce) {
    EXPECT_TRUE(Database::CloseWithin(nullptr, 0ms));
}

}  // namespace
}  // namespace engine
