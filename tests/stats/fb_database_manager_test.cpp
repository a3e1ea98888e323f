/*
 * Checks how statistics calls become writes in a tree: a counter is raised by a transaction on its
 * node, and a record is stored under the time of writing, with a number added when that key is
 * taken. One fixture works on an embedded tree in a temporary file, where a test waits until the
 * database is idle and then reads the file. The other uses a backend that holds transactions until
 * the test answers them, so that the state before completion and clashes with other writers can be
 * played out. Both set the app version, which is part of the node path, and put the old values
 * back. The functions that work out keys, counts and log lines are also tested without a database.
 */
#include "stats/fb_database_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <mutex>
#include <regex>
#include <thread>

#include "engine/db/embedded_tree_database.h"
#include "engine/db/tree_file.h"
#include "engine/db/tree_value.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs_test_support.h"
#include "stats/counter_increment.h"
#include "stats/firebase_storage_type.h"
#include "stats/held_tree_database.h"
#include "stats/statistics_texts.h"

namespace vorlin {
namespace {

using engine::Json;
using engine::NodePath;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using namespace std::chrono_literals;

// 2024-03-04 05:06:07 UTC: every field of the key has a leading zero.
const std::chrono::system_clock::time_point kRecordTime =
    std::chrono::sys_days{std::chrono::year(2024) / 3 / 4} + 5h + 6min + 7s;
// The key that kRecordTime gives. The zero padding makes the order of such texts the order of
// their times, which the key comparisons below rely on.
const std::string kRecordKey = "2024-03-04 05:06:07";

// Stops the statistics' clock at a time of the test's own while it lives.
class FixedClock {
  public:
    // The installed clock calls back into this object, so the object must stay where it is and
    // live as long as the clock is in use. The clock it replaces is kept for the destructor.
    FixedClock(FBDatabaseManager& statistics, std::chrono::system_clock::time_point time)
        : statistics_(statistics) {
        previous_ = statistics_.SetClock([this] { return Now(); });
        Set(time);
    }
    // Puts the earlier clock back before this object goes, as the installed one points to it. The
    // manager must therefore outlive the FixedClock; in the tests it is a fixture member and the
    // clock a local.
    ~FixedClock() { statistics_.SetClock(std::move(previous_)); }
    // A copy would hand the earlier clock back a second time, while the installed one still
    // pointed to the first object.
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    // The lock lets a test move the time while another thread asks for it through Now.
    void Set(std::chrono::system_clock::time_point time) {
        std::lock_guard lock(mutex_);
        time_ = time;
    }

  private:
    std::chrono::system_clock::time_point Now() {
        std::lock_guard lock(mutex_);
        return time_;
    }

    FBDatabaseManager& statistics_;
    std::mutex mutex_;
    std::chrono::system_clock::time_point time_;
    FBDatabaseManager::Clock previous_;
};

// Sets the app's version text; returns the values before.
engine::PlatformValues SetAppVersion(const std::string& version) {
    // Starts from the current values, so that the version is the one thing that changes. The
    // result is meant to be passed to SetValues again when the test ends.
    engine::PlatformValues values = engine::Platform::Values();
    values.appVersion = version;
    return engine::Platform::SetValues(values);
}

// The statistics on the embedded tree at a file of the test's own, app version 1.4.2.
class StatisticsTest : public ::testing::Test {
  protected:
    // The dots become underscores in the node path: 1.4.2 is stored under 1_4_2, as in Under.
    void SetUp() override { previousValues_ = SetAppVersion("1.4.2"); }
    void TearDown() override {
        manager.reference.reset();
        engine::Platform::SetValues(previousValues_);
    }

    // The app's database, opened on first use as the app opens its file.
    std::shared_ptr<engine::TreeDatabase> Backend() {
        // Opened late, so that a test can show that nothing has touched the file before
        // InitFirebase. Calls after that share one database until CloseTheDatabase.
        if (!backend_) backend_ = std::make_shared<engine::EmbeddedTreeDatabase>(File());
        return backend_;
    }
    // As the home screen's start does.
    void InitFirebase() { manager.InitFirebase(engine::Database(Backend())); }
    // A restart: the old client closes, and the next start opens the file again.
    void CloseTheDatabase() {
        // The manager's reference goes as well as the fixture's pointer. The next call of
        // Backend() finds the pointer empty and opens the file again.
        manager.reference.reset();
        backend_.reset();
    }

    std::filesystem::path File() const { return folder.Path() / "statistics.json"; }
    // The tree on disk once everything started so far is done.
    Json Tree() {
        // Writes finish in the background, so the file is read after the wait. It is read directly
        // and not through the database, which shows what a restart would find. Calling this opens
        // the database if it is not open yet.
        engine::Database(Backend()).WaitUntilIdle();
        return engine::ReadTreeFile(File()).tree;
    }
    // Puts the platform and version in front: {"INVALIDMOVE"} becomes {"Android", "1_4_2",
    // "INVALIDMOVE"}.
    static NodePath Under(NodePath parts) {
        parts.insert(parts.begin(), {"Android", "1_4_2"});
        return parts;
    }
    // Starts the write and does not wait for it. The tests count on later calls on the same
    // database seeing the value.
    void SetStored(const NodePath& path, const Json& value) {
        engine::Database(Backend()).Root().Child(engine::PathText(path)).SetValue(value);
    }

    engine::testing::TempFolder folder;
    FBDatabaseManager manager;

  private:
    std::shared_ptr<engine::TreeDatabase> backend_;
    engine::PlatformValues previousValues_;
};

TEST_F(StatisticsTest, NothingIsWrittenBeforeInitFirebase) {
    EXPECT_FALSE(manager.CanUseDatabase());
    manager.SaveToFirebase(FirebaseStorageType::ENDSCORE_REGULAR, "WIN: R1. 101:5. 1/1");
    manager.IncrementFirebaseValue(FirebaseStorageType::GAMES_STARTED_REGULAR);
    // Checked before InitFirebase, since that is what opens the database on this file.
    EXPECT_FALSE(std::filesystem::exists(File()));

    InitFirebase();
    EXPECT_TRUE(manager.CanUseDatabase());
    // Opening the database now must not bring the two calls back: they were dropped, not queued,
    // so the tree is still null.
    EXPECT_EQ(Tree(), Json()) << "a call before InitFirebase was kept and sent later";
}

TEST_F(StatisticsTest, InitFirebaseKeepsTheRootOfTheDefaultDatabaseWithPersistenceOff) {
    InitFirebase();
    ASSERT_TRUE(manager.reference.has_value());
    // An empty path is the root; the platform and version are added for each call and are not part
    // of the kept reference.
    EXPECT_EQ(manager.reference->Path(), "");
    EXPECT_FALSE(engine::Database(Backend()).IsPersistenceEnabled());
    // A later start of the home screen does it again, on the same database.
    InitFirebase();
    EXPECT_EQ(manager.reference->Path(), "");
}

struct KindCase {
    // A reference, so the string has to outlive the case. A temporary would be gone by the time
    // the test reads it.
    const std::string& kind;
    NodePath node;
};

TEST_F(StatisticsTest, EveryKindLandsUnderAndroidAndTheVersionSplitAtUnderscores) {
    const std::vector<KindCase> cases = {
        {FirebaseStorageType::ENDSCORE_REGULAR, {"ENDSCORE", "REGULAR"}},
        {FirebaseStorageType::ENDSCORE_REVERSE, {"ENDSCORE", "REVERSE"}},
        {FirebaseStorageType::GAMES_ENDED_WIN, {"GAMES", "ENDED", "WIN"}},
        {FirebaseStorageType::GAMES_ENDED_LOSS, {"GAMES", "ENDED", "LOSS"}},
        {FirebaseStorageType::GAMES_STARTED_REGULAR, {"GAMES", "STARTED", "REGULAR"}},
        {FirebaseStorageType::GAMES_STARTED_REVERSE, {"GAMES", "STARTED", "REVERSE"}},
        {FirebaseStorageType::GAMES_STARTED_NOINTERNET, {"GAMES", "STARTED", "NOINTERNET"}},
        {FirebaseStorageType::INVALIDMOVE, {"INVALIDMOVE"}},
        {FirebaseStorageType::ADERR_MESSAGE, {"ADERR", "MESSAGE"}},
        {FirebaseStorageType::ADERR_INTLOAD, {"ADERR", "INTLOAD"}},
        {FirebaseStorageType::ADERR_RWLOAD, {"ADERR", "RWLOAD"}},
        {FirebaseStorageType::ADERR_NOTWATCHED, {"ADERR", "NOTWATCHED"}},
    };
    InitFirebase();
    for (const KindCase& c : cases) {
        EXPECT_EQ(manager.GetRecursiveChild(c.kind).Path(), engine::PathText(Under(c.node)));
        manager.IncrementFirebaseValue(c.kind);
    }
    // Read once all twelve kinds are counted, so it also shows that kinds with a common parent,
    // such as GAMES/ENDED/WIN and GAMES/STARTED/REGULAR, leave each other in place.
    const Json tree = Tree();
    ASSERT_THAT(tree["Android"], SizeIs(1));
    for (const KindCase& c : cases) EXPECT_EQ(engine::ValueAt(tree, Under(c.node)), 1) << c.kind;
}

TEST_F(StatisticsTest, ARecordIsKeyedByTheUtcTimeOfWriting) {
    InitFirebase();
    // The real clock runs here, and the second may turn during the save. The key is therefore
    // checked to lie between the texts taken before and after it, both ends included.
    const std::string before = StatisticsTexts::GetDateString(std::chrono::system_clock::now());
    manager.SaveToFirebase(FirebaseStorageType::ENDSCORE_REVERSE, "LOSS: R3. 103:98. 4/7");
    const std::string after = StatisticsTexts::GetDateString(std::chrono::system_clock::now());

    const Json records = engine::ValueAt(Tree(), Under({"ENDSCORE", "REVERSE"}));
    ASSERT_THAT(records, SizeIs(1));
    const std::string key = records.begin().key();
    EXPECT_TRUE(std::regex_match(key, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << key;
    EXPECT_GE(key, before);
    EXPECT_LE(key, after);
    EXPECT_EQ(records[key], "LOSS: R3. 103:98. 4/7");
}

TEST_F(StatisticsTest, CountersStartAtOneAndCountUp) {
    InitFirebase();
    SetStored(Under({"GAMES", "ENDED", "WIN"}), 41);
    SetStored(Under({"ADERR", "RWLOAD"}), "abc");
    // Waiting after each increment makes these three run one after another, from no value to 3.
    // Increments that overlap have their own test below.
    for (int i = 0; i < 3; ++i) {
        manager.IncrementFirebaseValue(FirebaseStorageType::GAMES_STARTED_REVERSE);
        engine::Database(Backend()).WaitUntilIdle();
    }
    manager.IncrementFirebaseValue(FirebaseStorageType::GAMES_ENDED_WIN);
    manager.IncrementFirebaseValue(FirebaseStorageType::ADERR_RWLOAD);

    const Json tree = Tree();
    EXPECT_EQ(engine::ValueAt(tree, Under({"GAMES", "STARTED", "REVERSE"})), 3);
    EXPECT_EQ(engine::ValueAt(tree, Under({"GAMES", "ENDED", "WIN"})), 42);
    // 42.0 would equal 42 in the line above, so the integer type is checked separately.
    EXPECT_TRUE(engine::ValueAt(tree, Under({"GAMES", "ENDED", "WIN"})).is_number_integer());
    EXPECT_EQ(engine::ValueAt(tree, Under({"ADERR", "RWLOAD"})), 1)
        << "a damaged counter is mended";
}

TEST_F(StatisticsTest, IncrementsStartedFromSeveralThreadsAtOnceAllCount) {
    constexpr int kThreads = 8;
    constexpr int kEach = 25;
    InitFirebase();
    SetStored(Under({"GAMES", "ENDED", "LOSS"}), 41);
    // Holds the threads until all eight have arrived, so that their increments overlap as much as
    // possible.
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int i = 0; i < kEach; ++i) {
                manager.IncrementFirebaseValue(FirebaseStorageType::GAMES_ENDED_LOSS);
            }
        });
    }
    // Joined before Tree(), whose wait covers just the work started so far. The expected count is
    // 41 + 8 * 25 = 241.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(engine::ValueAt(Tree(), Under({"GAMES", "ENDED", "LOSS"})), 41 + kThreads * kEach)
        << "increments read the same value and overwrote each other";
}

TEST_F(StatisticsTest, RecordsOfOneSecondAreAllKeptInTheOrderTheyCame) {
    FixedClock clock(manager, kRecordTime);
    InitFirebase();
    // One record of the second is in the tree already, from another device.
    SetStored(Under({"ENDSCORE", "REVERSE", kRecordKey}), "WIN: R1. 101:80. 2/3");
    // The first record finds its second free and takes the plain key, the next one gets (2).
    // Numbers are counted per node: the REVERSE record gets (2) because of the record stored there
    // above, not because of these two.
    manager.SaveToFirebase(FirebaseStorageType::ENDSCORE_REGULAR, "WIN: R1. 101:5. 1/1");
    manager.SaveToFirebase(FirebaseStorageType::ENDSCORE_REGULAR, "LOSS: R2. 3:102. 1/2");
    manager.SaveToFirebase(FirebaseStorageType::ENDSCORE_REVERSE, "LOSS: R3. 9:104. 4/7");
    // The clock moves on without waiting for the saves above. Their keys must still carry
    // 05:06:07, the second in which they were called, while the next record gets a plain 05:06:08.
    clock.Set(kRecordTime + 1s);
    manager.SaveToFirebase(FirebaseStorageType::ENDSCORE_REGULAR, "WIN: R3. 104:0. 2/3");

    const Json tree = Tree();
    EXPECT_EQ(engine::ValueAt(tree, Under({"ENDSCORE", "REGULAR"})),
              Json({{"2024-03-04 05:06:07", "WIN: R1. 101:5. 1/1"},
                    {"2024-03-04 05:06:07 (2)", "LOSS: R2. 3:102. 1/2"},
                    {"2024-03-04 05:06:08", "WIN: R3. 104:0. 2/3"}}));
    EXPECT_EQ(engine::ValueAt(tree, Under({"ENDSCORE", "REVERSE"})),
              Json({{"2024-03-04 05:06:07", "WIN: R1. 101:80. 2/3"},
                    {"2024-03-04 05:06:07 (2)", "LOSS: R3. 9:104. 4/7"}}));
}

TEST_F(StatisticsTest, ARecordIsDroppedAndLoggedOnlyWhenEveryKeyOfItsSecondIsTaken) {
    FixedClock clock(manager, kRecordTime);
    InitFirebase();
    // Two rounds on either side of the limit: with one key left the record takes it and nothing is
    // logged, with none left it is dropped with one error.
    for (int taken = FBDatabaseManager::kRecordKeys - 1; taken <= FBDatabaseManager::kRecordKeys;
         ++taken) {
        SCOPED_TRACE(std::to_string(taken) + " keys taken");
        // Writes null over the node, so that a round does not start with the records of the one
        // before.
        SetStored(Under({"INVALIDMOVE"}), nullptr);
        for (int n = 1; n <= taken; ++n) {
            SetStored(Under({"INVALIDMOVE", RecordKey(kRecordKey, n)}), "earlier");
        }
        engine::testing::LogCapture log;
        manager.SaveToFirebase(FirebaseStorageType::INVALIDMOVE, "3 5 7 => K");
        const Json records = engine::ValueAt(Tree(), Under({"INVALIDMOVE"}));
        // In both rounds the earlier records must be untouched; a full second never costs an old
        // record its place.
        for (int n = 1; n <= taken; ++n) EXPECT_EQ(records[RecordKey(kRecordKey, n)], "earlier");
        if (taken < FBDatabaseManager::kRecordKeys) {
            EXPECT_THAT(records, SizeIs(taken + 1));
            EXPECT_EQ(records.value(RecordKey(kRecordKey, taken + 1), ""), "3 5 7 => K");
            EXPECT_THAT(log.errors, IsEmpty());
        } else {
            EXPECT_THAT(records, SizeIs(taken));
            ASSERT_THAT(log.errors, SizeIs(1));
            EXPECT_THAT(log.errors[0], HasSubstr("dropped a record"));
        }
    }
}

TEST(RecordKeyTest, TheFirstIsTheTimeAndTheRestAreNumberedAfterIt) {
    EXPECT_EQ(RecordKey(kRecordKey, 1), "2024-03-04 05:06:07");
    EXPECT_EQ(RecordKey(kRecordKey, 2), "2024-03-04 05:06:07 (2)");
    EXPECT_EQ(RecordKey(kRecordKey, 20), "2024-03-04 05:06:07 (20)");
    for (int n = 1; n <= FBDatabaseManager::kRecordKeys; ++n) {
        // An empty answer means that the tree accepts the key as a node name, brackets and space
        // included.
        EXPECT_EQ(engine::NodeNameProblem(RecordKey(kRecordKey, n)), "") << n;
        // Numbered keys still sort within their second: "05:06:07 (20)" differs from "05:06:08" at
        // the last digit of the seconds, before the added number counts.
        EXPECT_LT(RecordKey(kRecordKey, n), "2024-03-04 05:06:08") << n;
    }
}

TEST_F(StatisticsTest, ANewClientOnTheSameFileContinuesTheCounters) {
    InitFirebase();
    manager.IncrementFirebaseValue(FirebaseStorageType::ADERR_INTLOAD);
    manager.SaveToFirebase(FirebaseStorageType::INVALIDMOVE, "3 5 7 => K");
    // Both writes must be done before the client closes, as the second client starts from what the
    // file holds.
    engine::Database(Backend()).WaitUntilIdle();

    // A restart: the old client closes, the next start of the home screen opens the file again.
    CloseTheDatabase();
    InitFirebase();
    manager.IncrementFirebaseValue(FirebaseStorageType::ADERR_INTLOAD);

    const Json tree = Tree();
    // One increment from each client: the second found 1 in the file and wrote 2.
    EXPECT_EQ(engine::ValueAt(tree, Under({"ADERR", "INTLOAD"})), 2);
    EXPECT_THAT(engine::ValueAt(tree, Under({"INVALIDMOVE"})), SizeIs(1));
}

struct CounterCase {
    const char* name;
    Json stored;  // null: no value
    std::int64_t next;
    // Cases with a usable count leave this out and so expect no damage.
    CounterDamage damage = CounterDamage::none;
};

void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

class IncrementedCounterTest : public ::testing::TestWithParam<CounterCase> {};

TEST_P(IncrementedCounterTest, AddsOneToACountWithinThe32BitRangeAndCountsDamageAsZero) {
    const CounterCase& c = GetParam();
    // Works on the value alone, without a database, so each edge of the range can be tried
    // directly.
    const CounterIncrement increment = IncrementedCounter(c.stored);
    EXPECT_EQ(increment.next, c.next);
    EXPECT_EQ(increment.damage, c.damage);
}

constexpr CounterDamage kNotAnInteger = CounterDamage::notAnInteger;
constexpr CounterDamage kBeyond64Bits = CounterDamage::beyond64Bits;
constexpr CounterDamage kNegative = CounterDamage::negative;

// A count stops at 2147483647: that value stays, and larger ones that fit in a signed 64-bit
// integer are brought back to it without being called damaged. Past 64 bits the value is damage
// and counts as 0, so the next is 1. Text is taken if it is a plain decimal number, so "41" gives
// 42, but a space, a plus sign or a trailing letter spoils it. The sign is judged before the size:
// a negative text too long for 64 bits is negative, not beyond64Bits. A float is not an integer
// even when it is whole, as with 41.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncrementedCounterTest,
    ::testing::Values(
        CounterCase{"Absent", Json(), 1}, CounterCase{"Number", 41, 42}, CounterCase{"Zero", 0, 1},
        CounterCase{"ParsedNumber", Json::parse("41"), 42}, CounterCase{"DecimalText", "41", 42},
        CounterCase{"LargestStays", 2147483647, 2147483647},
        CounterCase{"BeyondInt32IsBroughtBack", std::int64_t{2147483648}, 2147483647},
        CounterCase{"LargestInt64IsBroughtBack", std::int64_t{9223372036854775807}, 2147483647},
        CounterCase{"BeyondInt32Text", "2147483648", 2147483647},
        CounterCase{"BeyondInt64", std::uint64_t{9223372036854775808u}, 1, kBeyond64Bits},
        CounterCase{"BeyondInt64Text", "99999999999999999999999", 1, kBeyond64Bits},
        CounterCase{"Negative", -5, 1, kNegative}, CounterCase{"NegativeText", "-5", 1, kNegative},
        CounterCase{"SmallestInt64", std::int64_t{-9223372036854775807 - 1}, 1, kNegative},
        CounterCase{"BelowInt64Text", "-99999999999999999999999", 1, kNegative},
        CounterCase{"JustASign", "-", 1, kNotAnInteger},
        CounterCase{"Word", "abc", 1, kNotAnInteger},
        CounterCase{"EmptyText", "", 1, kNotAnInteger},
        CounterCase{"TrailingText", "41x", 1, kNotAnInteger},
        CounterCase{"LeadingSpace", " 41", 1, kNotAnInteger},
        CounterCase{"PlusSign", "+41", 1, kNotAnInteger},
        CounterCase{"Fraction", 2.5, 1, kNotAnInteger},
        CounterCase{"WholeFloat", 41.0, 1, kNotAnInteger},
        CounterCase{"Boolean", true, 1, kNotAnInteger},
        CounterCase{"Node", Json{{"a", 1}}, 1, kNotAnInteger}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DamagedCounterLineTest, NamesTheCounterAndQuotesWhatItHeldCutShort) {
    // A text is quoted as JSON, with its quotation marks, so that "41x" in a log can be told from
    // a number.
    EXPECT_EQ(DamagedCounterLine("Android/1_0_0/INVALIDMOVE", "abc", kNotAnInteger),
              "stats: the counter Android/1_0_0/INVALIDMOVE held \"abc\", not an integer: counted "
              "from 0");
    // The value is far too long for a log line and ends in a two-byte UTF-8 character. The cut is
    // marked by dots, and no closing quotation mark follows them.
    const std::string line = DamagedCounterLine(
        "Android/1_0_0/INVALIDMOVE", std::string(10000, 'x') + "\xC3\xA9", kNotAnInteger);
    EXPECT_LT(line.size(), 200u);
    EXPECT_THAT(line, HasSubstr("xxx..., not an integer"));
}

// The transactions complete on the backend's thread: their updates and the next key of a
// record work on the node worked out on the main thread, and read nothing of the app there.
class HeldStatisticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before the calls under test, as they work out their node from the version.
        previousValues_ = SetAppVersion("1.4.2");
        manager.InitFirebase(engine::Database(backend));
    }
    void TearDown() override {
        manager.reference.reset();
        engine::Platform::SetValues(previousValues_);
    }

    // Holds each transaction until AnswerTransaction, which takes the values its update sees in
    // turn and, if wanted, the error it ends with. It also records paths, reads and writes for the
    // checks.
    std::shared_ptr<test::HeldTreeDatabase> backend = std::make_shared<test::HeldTreeDatabase>();
    FBDatabaseManager manager;

  private:
    engine::PlatformValues previousValues_;
};

TEST_F(HeldStatisticsTest, TheCounterIsWrittenFromTheCompletionThreadOnly) {
    manager.IncrementFirebaseValue(FirebaseStorageType::GAMES_STARTED_REGULAR);
    const NodePath node = {"Android", "1_4_2", "GAMES", "STARTED", "REGULAR"};
    // The call has asked for a transaction and done nothing else: no separate read, and no write
    // until the answer comes.
    EXPECT_THAT(backend->TransactionPaths(), ElementsAre(node));
    EXPECT_THAT(backend->ReadPaths(), IsEmpty());
    EXPECT_THAT(backend->Writes(), IsEmpty()) << "the increment waited for nothing";

    SetAppVersion("9.9.9");  // the app moves on before the transaction completes
    const std::thread::id completion = backend->AnswerTransaction({41});

    const auto writes = backend->Writes();
    ASSERT_THAT(writes, SizeIs(1));
    // Still under 1_4_2 although the version has changed since: the node was fixed when the
    // increment was called.
    EXPECT_EQ(writes[0].path, node);
    EXPECT_EQ(writes[0].value, 42);
    // The write comes from the thread that completes the transaction, and that is not the thread
    // running the test.
    EXPECT_EQ(writes[0].thread, completion);
    EXPECT_NE(completion, std::this_thread::get_id());
}

TEST_F(HeldStatisticsTest, TheCounterCountsFromTheValueItSawLast) {
    struct Case {
        std::vector<Json> seen;  // another writer got in after each but the last
        Json written;
        bool damageLogged;  // what the last value was, not what an earlier run saw
    };
    // The update runs once for each value seen, and the result of the last run is written. With 41
    // and then 50 that is 51, not 42. "abc" followed by 7 gives 8 and no log line, as the damage
    // was gone by the time of the write; the other way round gives 1 and one line.
    const std::vector<Case> cases = {
        {{41, 50}, 51, false},
        {{Json(), 1}, 2, false},
        {{"abc", 7}, 8, false},
        {{7, "abc"}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Json(c.seen).dump());
        engine::testing::LogCapture log;
        manager.IncrementFirebaseValue(FirebaseStorageType::ADERR_INTLOAD);
        // The backend is shared by all cases and keeps its list of writes, so each case looks for
        // one more than before.
        const std::size_t before = backend->Writes().size();
        backend->AnswerTransaction(c.seen);
        const auto writes = backend->Writes();
        ASSERT_THAT(writes, SizeIs(before + 1));
        EXPECT_EQ(writes.back().value, c.written);
        EXPECT_THAT(log.errors, SizeIs(c.damageLogged ? 1 : 0));
    }
}

TEST_F(HeldStatisticsTest, AFailedTransactionWritesNothingAndIsLoggedUnlessCancelled) {
    using engine::DatabaseErrorCode;
    engine::testing::LogCapture log;
    for (const DatabaseErrorCode code :
         {DatabaseErrorCode::conflict, DatabaseErrorCode::unavailable,
          DatabaseErrorCode::cancelled}) {
        manager.IncrementFirebaseValue(FirebaseStorageType::ADERR_NOTWATCHED);
        // Damaged, but not mended: nothing says it was.
        backend->AnswerTransaction({"abc"}, engine::DatabaseError{code, "no answer"});
    }
    manager.SaveToFirebase(FirebaseStorageType::ADERR_MESSAGE, "NO NET: Desk, PC");
    backend->AnswerTransaction({Json()}, engine::DatabaseError{DatabaseErrorCode::storage, "full"});

    EXPECT_THAT(backend->Writes(), IsEmpty());
    // One transaction for each of the four calls.
    EXPECT_THAT(backend->TransactionPaths(), SizeIs(4)) << "a failure was tried again";
    // The conflict, the unavailable backend and the failed record are logged; the cancelled
    // increment is not. A line about the damaged "abc" would make the count too high.
    ASSERT_THAT(log.errors, SizeIs(3));
    EXPECT_THAT(log.errors[0], HasSubstr("Android/1_4_2/ADERR/NOTWATCHED"));
    // The path ends in a slash because the record's key follows it, and that depends on the real
    // time here.
    EXPECT_THAT(log.errors[2], HasSubstr("Android/1_4_2/ADERR/MESSAGE/"));
}

TEST_F(HeldStatisticsTest, ARecordTakesTheNextKeyWhenAnotherWriterGotThereFirst) {
    FixedClock clock(manager, kRecordTime);
    manager.SaveToFirebase(FirebaseStorageType::ADERR_MESSAGE,
                           "WIFI NET: Desk, PC. INT LOAD: No fill");
    const NodePath kind = {"Android", "1_4_2", "ADERR", "MESSAGE"};
    auto at = [&](const std::string& key) {
        NodePath path = kind;
        path.push_back(key);
        return path;
    };
    EXPECT_THAT(backend->TransactionPaths(), ElementsAre(at(kRecordKey)));
    EXPECT_THAT(backend->Writes(), IsEmpty()) << "the record waited for nothing";

    // Absent when first read, written by another device before this one could write.
    backend->AnswerTransaction({Json(), "INT LOAD: from another device"});
    EXPECT_THAT(backend->Writes(), IsEmpty()) << "the other record was replaced";
    // The update saw the key taken on its second run, so it gave that key up and a new transaction
    // was started on the next one.
    EXPECT_THAT(backend->TransactionPaths(), ElementsAre(at(kRecordKey), at(kRecordKey + " (2)")));

    // Key (2) is free, so this answer completes the record with its text unchanged.
    backend->AnswerTransaction({Json()});
    const auto writes = backend->Writes();
    ASSERT_THAT(writes, SizeIs(1));
    EXPECT_EQ(writes[0].path, at(kRecordKey + " (2)"));
    EXPECT_EQ(writes[0].value, "WIFI NET: Desk, PC. INT LOAD: No fill");
    EXPECT_THAT(backend->TransactionPaths(), SizeIs(2));
    // Whether a key is free is learnt inside the transaction. A read beforehand would leave a gap
    // in which another writer could take the key.
    EXPECT_THAT(backend->ReadPaths(), IsEmpty());
}

TEST(StatisticsSinkTest, AnInstalledSinkReceivesTheCallsInsteadOfTheDatabase) {
    FBDatabaseManager manager;
    std::vector<std::string> calls;
    manager.SetSink({[&](const std::string& type, const std::string& value) {
                         calls.push_back(type + " " + value);
                     },
                     [&](const std::string& type) { calls.push_back(type + " +1"); }});
    // True without InitFirebase: an installed sink is enough.
    EXPECT_TRUE(manager.CanUseDatabase());
    manager.SaveToFirebase(FirebaseStorageType::INVALIDMOVE, "3 5 7 => K");
    manager.IncrementFirebaseValue(FirebaseStorageType::GAMES_ENDED_LOSS);
    // An empty sink takes the installed one away. No database was set either, so the increment
    // after it reaches nothing and the list stays at two calls.
    manager.SetSink({});
    EXPECT_FALSE(manager.CanUseDatabase());
    manager.IncrementFirebaseValue(FirebaseStorageType::GAMES_ENDED_LOSS);
    EXPECT_THAT(calls, ElementsAre("INVALIDMOVE 3 5 7 => K", "GAMES_ENDED_LOSS +1"));
}

}  // namespace
}  // namespace vorlin
