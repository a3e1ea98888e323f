#include "stats/fb_database_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "engine/db/embedded_tree_database.h"
#include "engine/db/tree_file.h"
#include "engine/db/tree_value.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs_test_support.h"
#include "stats/firebase_storage_type.h"
#include "stats/held_tree_database.h"
#include "stats/statistics_texts.h"

namespace vorlin {
namespace {

using engine::Json;
using engine::NodePath;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Sets the app's version text; returns the values before.
engine::PlatformValues SetAppVersion(const std::string& version) {
    engine::PlatformValues values = engine::Platform::Values();
    values.appVersion = version;
    return engine::Platform::SetValues(values);
}

// The statistics on the embedded tree at a file of the test's own, app version 1.4.2.
class StatisticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousValues_ = SetAppVersion("1.4.2");
        engine::Database::InstallDefault(nullptr);
        FBDatabaseManager::reference.reset();
    }
    void TearDown() override {
        FBDatabaseManager::reference.reset();
        engine::Database::InstallDefault(nullptr);
        engine::Platform::SetValues(previousValues_);
    }

    std::filesystem::path File() const { return folder.Path() / "statistics.json"; }
    // The tree on disk once everything started so far is done.
    Json Tree() const {
        engine::Database::DefaultInstance().WaitUntilIdle();
        return engine::ReadTreeFile(File()).tree;
    }
    static NodePath Under(NodePath parts) {
        parts.insert(parts.begin(), {"Android", "1_4_2"});
        return parts;
    }
    void SetStored(const NodePath& path, const Json& value) const {
        engine::Database::DefaultInstance().Root().Child(engine::PathText(path)).SetValue(value);
    }

    engine::testing::TempFolder folder;
    engine::testing::EnvVar dbFile{"VORLIN_DB_FILE", File().string()};

  private:
    engine::PlatformValues previousValues_;
};

TEST_F(StatisticsTest, NothingIsWrittenBeforeInitFirebase) {
    EXPECT_FALSE(FBDatabaseManager::CanUseDatabase());
    FBDatabaseManager::SaveToFirebase(FirebaseStorageType::ENDSCORE_REGULAR, "WIN: R1. 101:5. 1/1");
    FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::GAMES_STARTED_REGULAR);
    EXPECT_FALSE(std::filesystem::exists(File()));

    FBDatabaseManager::InitFirebase();
    EXPECT_TRUE(FBDatabaseManager::CanUseDatabase());
    EXPECT_EQ(Tree(), Json()) << "a call before InitFirebase was kept and sent later";
}

TEST_F(StatisticsTest, InitFirebaseKeepsTheRootOfTheDefaultDatabaseWithPersistenceOff) {
    FBDatabaseManager::InitFirebase();
    ASSERT_TRUE(FBDatabaseManager::reference.has_value());
    EXPECT_EQ(FBDatabaseManager::reference->Path(), "");
    EXPECT_FALSE(engine::Database::DefaultInstance().IsPersistenceEnabled());
    // A later start of the home screen does it again, on the same database.
    FBDatabaseManager::InitFirebase();
    EXPECT_EQ(FBDatabaseManager::reference->Path(), "");
}

struct KindCase {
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
    FBDatabaseManager::InitFirebase();
    for (const KindCase& c : cases) {
        EXPECT_EQ(FBDatabaseManager::GetRecursiveChild(c.kind).Path(),
                  engine::PathText(Under(c.node)));
        FBDatabaseManager::IncrementFirebaseValue(c.kind);
    }
    const Json tree = Tree();
    ASSERT_THAT(tree["Android"], SizeIs(1));
    for (const KindCase& c : cases) EXPECT_EQ(engine::ValueAt(tree, Under(c.node)), 1) << c.kind;
}

TEST_F(StatisticsTest, ARecordIsKeyedByTheUtcTimeOfWriting) {
    FBDatabaseManager::InitFirebase();
    const std::string before = StatisticsTexts::GetDateString();
    FBDatabaseManager::SaveToFirebase(FirebaseStorageType::ENDSCORE_REVERSE,
                                      "LOSS: R3. 103:98. 4/7");
    const std::string after = StatisticsTexts::GetDateString();

    const Json records = engine::ValueAt(Tree(), Under({"ENDSCORE", "REVERSE"}));
    ASSERT_THAT(records, SizeIs(1));
    const std::string key = records.begin().key();
    EXPECT_TRUE(std::regex_match(key, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << key;
    EXPECT_GE(key, before);
    EXPECT_LE(key, after);
    EXPECT_EQ(records[key], "LOSS: R3. 103:98. 4/7");
}

TEST_F(StatisticsTest, CountersStartAtOneAndCountUp) {
    FBDatabaseManager::InitFirebase();
    SetStored(Under({"GAMES", "ENDED", "WIN"}), 41);
    SetStored(Under({"ADERR", "RWLOAD"}), "abc");
    for (int i = 0; i < 3; ++i) {
        FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::GAMES_STARTED_REVERSE);
        engine::Database::DefaultInstance().WaitUntilIdle();
    }
    FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::GAMES_ENDED_WIN);
    FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::ADERR_RWLOAD);

    const Json tree = Tree();
    EXPECT_EQ(engine::ValueAt(tree, Under({"GAMES", "STARTED", "REVERSE"})), 3);
    EXPECT_EQ(engine::ValueAt(tree, Under({"GAMES", "ENDED", "WIN"})), 42);
    EXPECT_TRUE(engine::ValueAt(tree, Under({"GAMES", "ENDED", "WIN"})).is_number_integer());
    EXPECT_EQ(engine::ValueAt(tree, Under({"ADERR", "RWLOAD"})), "abc");
}

TEST_F(StatisticsTest, ANewClientOnTheSameFileContinuesTheCounters) {
    FBDatabaseManager::InitFirebase();
    FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::ADERR_INTLOAD);
    FBDatabaseManager::SaveToFirebase(FirebaseStorageType::INVALIDMOVE, "3 5 7 => K");
    engine::Database::DefaultInstance().WaitUntilIdle();

    // A restart: the old client closes, the next start of the home screen opens the file again.
    FBDatabaseManager::reference.reset();
    engine::Database::InstallDefault(nullptr);
    FBDatabaseManager::InitFirebase();
    FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::ADERR_INTLOAD);

    const Json tree = Tree();
    EXPECT_EQ(engine::ValueAt(tree, Under({"ADERR", "INTLOAD"})), 2);
    EXPECT_THAT(engine::ValueAt(tree, Under({"INVALIDMOVE"})), SizeIs(1));
}

struct CounterCase {
    const char* name;
    Json stored;  // null: no value
    std::optional<std::int64_t> next;
};

void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

class IncrementedCounterTest : public ::testing::TestWithParam<CounterCase> {};

TEST_P(IncrementedCounterTest, AddsOneToADecimal32BitInteger) {
    const CounterCase& c = GetParam();
    EXPECT_EQ(IncrementedCounter(engine::Snapshot("REGULAR", c.stored)), c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IncrementedCounterTest,
    ::testing::Values(
        CounterCase{"Absent", Json(), 1}, CounterCase{"Number", 41, 42}, CounterCase{"Zero", 0, 1},
        CounterCase{"Negative", -5, -4}, CounterCase{"DecimalText", "41", 42},
        CounterCase{"LargestDoesNotWrap", 2147483647, 2147483648},
        CounterCase{"BeyondInt32", std::int64_t{2147483648}, std::nullopt},
        CounterCase{"BeyondInt32Text", "2147483648", std::nullopt},
        CounterCase{"Word", "abc", std::nullopt}, CounterCase{"EmptyText", "", std::nullopt},
        CounterCase{"TrailingText", "41x", std::nullopt},
        CounterCase{"Fraction", 2.5, std::nullopt}, CounterCase{"Boolean", true, std::nullopt},
        CounterCase{"Node", Json{{"a", 1}}, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

// The read completes on the backend's thread: the continuation starts only the write, to the
// node worked out on the main thread, and reads nothing of the app there.
class HeldStatisticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousValues_ = SetAppVersion("1.4.2");
        engine::Database::InstallDefault(backend);
        FBDatabaseManager::InitFirebase();
    }
    void TearDown() override {
        FBDatabaseManager::reference.reset();
        engine::Database::InstallDefault(nullptr);
        engine::Platform::SetValues(previousValues_);
    }

    std::shared_ptr<test::HeldTreeDatabase> backend = std::make_shared<test::HeldTreeDatabase>();

  private:
    engine::PlatformValues previousValues_;
};

TEST_F(HeldStatisticsTest, TheCounterIsWrittenFromTheCompletionThreadOnly) {
    FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::GAMES_STARTED_REGULAR);
    const NodePath node = {"Android", "1_4_2", "GAMES", "STARTED", "REGULAR"};
    EXPECT_THAT(backend->ReadPaths(), ElementsAre(node));
    EXPECT_THAT(backend->Writes(), IsEmpty()) << "the increment waited for nothing";

    SetAppVersion("9.9.9");  // the app moves on before the read completes
    const std::thread::id completion = backend->Answer(41);

    const auto writes = backend->Writes();
    ASSERT_THAT(writes, SizeIs(1));
    EXPECT_EQ(writes[0].path, node);
    EXPECT_EQ(writes[0].value, 42);
    EXPECT_EQ(writes[0].thread, completion);
    EXPECT_NE(completion, std::this_thread::get_id());
}

TEST_F(HeldStatisticsTest, AFailedOrCancelledReadWritesNothing) {
    FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::ADERR_NOTWATCHED);
    FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::ADERR_NOTWATCHED);
    backend->Answer(Json(), engine::DatabaseError{engine::DatabaseErrorCode::storage, "offline"});
    backend->Answer(Json(), engine::DatabaseError{engine::DatabaseErrorCode::cancelled, ""});
    EXPECT_THAT(backend->Writes(), IsEmpty());
}

TEST_F(HeldStatisticsTest, ARecordIsAWriteThatNothingWaitsFor) {
    FBDatabaseManager::SaveToFirebase(FirebaseStorageType::ADERR_MESSAGE,
                                      "WIFI NET: Desk, PC. INT LOAD: No fill");
    const auto writes = backend->Writes();
    ASSERT_THAT(writes, SizeIs(1));
    EXPECT_EQ(writes[0].value, "WIFI NET: Desk, PC. INT LOAD: No fill");
    EXPECT_THAT(writes[0].path, SizeIs(5));
    EXPECT_THAT(backend->ReadPaths(), IsEmpty());
}

TEST(StatisticsSinkTest, AnInstalledSinkReceivesTheCallsInsteadOfTheDatabase) {
    std::vector<std::string> calls;
    FBDatabaseManager::SetSink({[&](const std::string& type, const std::string& value) {
                                    calls.push_back(type + " " + value);
                                },
                                [&](const std::string& type) { calls.push_back(type + " +1"); }});
    EXPECT_TRUE(FBDatabaseManager::CanUseDatabase());
    FBDatabaseManager::SaveToFirebase(FirebaseStorageType::INVALIDMOVE, "3 5 7 => K");
    FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::GAMES_ENDED_LOSS);
    FBDatabaseManager::SetSink({});
    EXPECT_FALSE(FBDatabaseManager::CanUseDatabase());
    FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::GAMES_ENDED_LOSS);
    EXPECT_THAT(calls, ElementsAre("INVALIDMOVE 3 5 7 => K", "GAMES_ENDED_LOSS +1"));
}

}  // namespace
}  // namespace vorlin
