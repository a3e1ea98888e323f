// The embedded tree on its file: saved before success is reported, reopened after a restart,
// damaged files set aside, and a clean shutdown.
#include "engine/db/embedded_tree_database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/db/database.h"
#include "engine/db/db_test_support.h"
#include "engine/db/tree_file.h"
#include "engine/db/tree_value.h"
#include "engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::Gate;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::LogCapture;
using testing::ReadFile;
using testing::ReadNow;
using testing::Recorder;
using ::testing::SizeIs;
using testing::TempFolder;
using testing::WriteFile;

// Every test works in a folder of its own. OnDisk reads the file directly, past any open client,
// so it shows what was saved and not what the tree in memory holds.
class EmbeddedTreeDatabaseTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return folder.Path() / "statistics.json"; }
    // Each call builds a new backend that loads the file afresh. A test that opens the file twice
    // lets the first database go before it opens the next.
    Database Open() const { return Database(std::make_shared<EmbeddedTreeDatabase>(File())); }
    // Gives only the tree. A test that must tell a missing file from an empty tree looks at
    // ReadTreeFile's other results itself.
    Json OnDisk() const { return ReadTreeFile(File()).tree; }

    TempFolder folder;
    Recorder recorder;
};

TEST_F(EmbeddedTreeDatabaseTest, ANewClientOnTheSameFileSeesWhatWasWritten) {
    {
        // The block ends without waiting for the writes, so closing the database has to save them
        // before the file is opened again.
        const Database database = Open();
        database.Root().Child("Android/1_4_2/GAMES/STARTED/REGULAR").SetValue(3);
        // Only the slashes separate names: "2024-05-01 10:00:00" is one node name, with its space
        // and colons.
        database.Root()
            .Child("Android/1_4_2/ENDSCORE/REGULAR/2024-05-01 10:00:00")
            .SetValue("WIN: R4. 104:71. 12/20");
    }
    const Database reopened = Open();
    EXPECT_EQ(ReadNow(reopened.Root().Child("Android/1_4_2/GAMES/STARTED/REGULAR")), Json(3));
    EXPECT_EQ(ReadNow(reopened.Root()), Json::parse(R"({"Android":{"1_4_2":{
        "GAMES":{"STARTED":{"REGULAR":3}},
        "ENDSCORE":{"REGULAR":{"2024-05-01 10:00:00":"WIN: R4. 104:71. 12/20"}}}}})"));
}

TEST_F(EmbeddedTreeDatabaseTest, AWriteIsOnDiskBeforeItsSuccessIsReported) {
    const Database database = Open();
    std::vector<std::string> missing;
    for (int i = 1; i <= 20; ++i) {
        const std::string name = "n" + std::to_string(i);
        // The handler looks at the file at the very moment success is reported. It copies name and
        // i because the loop has moved on by then; missing is filled on the worker and read here
        // only after the wait.
        database.Root().Child(name).SetValue(i, [&, name, i] {
            if (ValueAt(OnDisk(), {name}) != Json(i)) missing.push_back(name);
        });
    }
    database.WaitUntilIdle();
    EXPECT_THAT(missing, IsEmpty()) << "reported before they were saved";
    EXPECT_THAT(OnDisk(), SizeIs(20));
    // Saving must leave no temporary file beside the finished one.
    EXPECT_THAT(folder.Matching("statistics.json.tmp-"), IsEmpty());
}

TEST_F(EmbeddedTreeDatabaseTest, ATransactionIsSavedBeforeItsSuccessIsReportedOnlyWhenItWrites) {
    const Database database = Open();
    const DatabaseReference counter = database.Root().Child("counter");
    // An update that gives nullopt writes nothing, so no save follows. This is the first operation
    // on a new folder, so the file must still be missing afterwards.
    counter.RunTransaction([](const Json&) { return std::nullopt; }, recorder.Transaction("none"));
    database.WaitUntilIdle();
    EXPECT_THAT(recorder.Lines(), ElementsAre("none = absent kept"));
    EXPECT_TRUE(ReadTreeFile(File()).missing) << "saved a transaction that wrote nothing";

    Json onDisk;
    // The node is absent, so the update sees null and gives 1. The handler then reads the file
    // before it returns, which shows whether the save came first.
    counter.RunTransaction(
        [](const Json& current) { return Json(current.is_null() ? 1 : current.get<int>() + 1); },
        [&](const Snapshot&, bool) { onDisk = OnDisk(); });
    database.WaitUntilIdle();
    EXPECT_EQ(onDisk, Json::parse(R"({"counter":1})")) << "reported before it was saved";
}

TEST_F(EmbeddedTreeDatabaseTest, TheFileIsTheTreeAsIndentedUtf8Json) {
    const Database database = Open();
    database.Root().Child("a/name").SetValue(
        "\xC4\x90or\xC4\x91"
        "e \xE2\x99\xA0");
    database.WaitUntilIdle();
    EXPECT_EQ(ReadFile(File()),
              "{\n  \"a\": {\n    \"name\": \"\xC4\x90or\xC4\x91"
              "e \xE2\x99\xA0\"\n  }\n}\n");

    // Emptying the tree keeps the file and saves an empty object in it.
    database.Root().SetValue(nullptr);
    database.WaitUntilIdle();
    EXPECT_EQ(ReadFile(File()), "{}\n");
}

TEST_F(EmbeddedTreeDatabaseTest, ADamagedFileIsSetAsideAndTheTreeStartsEmpty) {
    // Four kinds of damage: JSON that breaks off, an empty file, valid JSON with a name the tree
    // refuses, and a text that is not UTF-8.
    for (const std::string& damaged :
         {std::string("{\"a\": {\"b\": 1"), std::string(""), std::string("{\"bad.name\": 1}"),
          std::string("{\"a\": \"\xC3\"}")}) {
        SCOPED_TRACE("file " + damaged);
        // Removes what the round before set aside, so that the count of one below is about this
        // round alone.
        for (const auto& aside : folder.Matching("statistics.json.corrupt-")) {
            std::filesystem::remove(aside);
        }
        WriteFile(File(), damaged);
        // Has to exist before Open(), since opening is what finds the damage and logs it.
        LogCapture log;
        const Database database = Open();
        EXPECT_EQ(ReadNow(database.Root()), Json());
        ASSERT_THAT(log.errors, SizeIs(1));
        EXPECT_THAT(log.errors[0], HasSubstr("is unusable"));
        const auto aside = folder.Matching("statistics.json.corrupt-");
        ASSERT_THAT(aside, SizeIs(1));
        // The damaged content is kept byte for byte. It is moved and not copied, so the original
        // path stays free until the first write saves a new tree there.
        EXPECT_EQ(ReadFile(aside[0]), damaged);
        EXPECT_FALSE(std::filesystem::exists(File()));

        database.Root().Child("x").SetValue(1);
        database.WaitUntilIdle();
        EXPECT_EQ(OnDisk(), Json::parse(R"({"x":1})"));
    }
}

TEST_F(EmbeddedTreeDatabaseTest, LeftoverTemporaryFilesAreRemovedOnOpening) {
    WriteFile(File(), R"({"kept":1})");
    // A half-written temporary file must neither be taken for the tree nor stay behind; the
    // complete file next to it still counts.
    WriteFile(folder.Path() / "statistics.json.tmp-99999", "{\"half");
    const Database database = Open();
    EXPECT_EQ(ReadNow(database.Root().Child("kept")), Json(1));
    EXPECT_THAT(folder.Matching("statistics.json.tmp-"), IsEmpty());
}

TEST_F(EmbeddedTreeDatabaseTest, AFailedSaveFailsTheWriteAndKeepsTheValueInMemory) {
    // A plain file where the folder should be: no write can succeed, not even as root.
    WriteFile(folder.Path() / "blocker", "");
    const Database database(
        std::make_shared<EmbeddedTreeDatabase>(folder.Path() / "blocker" / "statistics.json"));
    // Starts after the database is built, so the single error expected below is the one from the
    // failed save.
    LogCapture log;
    database.Root().Child("n").SetValue(1, recorder.Success("w"), recorder.Failure("w"));
    database.WaitUntilIdle();
    EXPECT_THAT(recorder.Lines(), ElementsAre("w failed storage"));
    EXPECT_THAT(log.errors, SizeIs(1));
    // A failed save does not take the change back: the writer is told "storage", yet later reads
    // see 1.
    EXPECT_EQ(ReadNow(database.Root().Child("n")), Json(1));
}

TEST_F(EmbeddedTreeDatabaseTest, AFailedSaveFailsOnlyTheTransactionsThatWrote) {
    WriteFile(folder.Path() / "blocker", "");
    const Database database(
        std::make_shared<EmbeddedTreeDatabase>(folder.Path() / "blocker" / "statistics.json"));
    LogCapture log;
    Gate gate;
    // With the worker held, both transactions queue up and are then taken together, so they share
    // one failed save.
    gate.HoldNow(*database.Backend());
    // One batch: the write's failed save concerns the transaction that wrote nothing not at all.
    const DatabaseReference node = database.Root().Child("n");
    node.RunTransaction([](const Json&) { return Json(1); }, recorder.Transaction("wrote"),
                        recorder.Failure("wrote"));
    // It sees 1, which the first transaction left in memory. It writes nothing itself, so it has
    // nothing to lose on disk and succeeds with "kept = 1 kept".
    node.RunTransaction([](const Json&) { return std::nullopt; }, recorder.Transaction("kept"),
                        recorder.Failure("kept"));
    gate.Open();
    database.WaitUntilIdle();
    EXPECT_THAT(recorder.Lines(), ElementsAre("wrote failed storage", "kept = 1 kept"));
    EXPECT_EQ(ReadNow(node), Json(1));
}

TEST_F(EmbeddedTreeDatabaseTest, ClosingFinishesQueuedWritesAndReportsEveryOperationOnce) {
    {
        const Database database = Open();
        // Queues 600 operations and closes without waiting, so that many of them can still be
        // pending when the database goes.
        for (int i = 0; i < 200; ++i) {
            const std::string label = std::to_string(i);
            database.Root()
                .Child("n" + label)
                .SetValue(i, recorder.Success("w"), recorder.Failure("w"));
            database.Root()
                .Child("n" + label)
                .GetValueOnce(recorder.Read("r"), recorder.Failure("r"));
            database.Root().Child("count").RunTransaction(
                [](const Json& current) {
                    return Json(current.is_null() ? 1 : current.get<int>() + 1);
                },
                [&](const Snapshot&, bool) { recorder.Success("t")(); }, recorder.Failure("t"));
        }
        // A listener that is still registered must not keep the database from closing.
        database.Root().AddValueListener([](const ValueChange&) {});
    }
    int writes = 0;
    int reads = 0;
    int transactions = 0;
    // A read may be answered or cancelled by the closing, and either counts as reported. Writes
    // and transactions must all succeed; any other line fails the test.
    for (const std::string& line : recorder.Lines()) {
        if (line == "w ok") {
            ++writes;
        } else if (line == "t ok") {
            ++transactions;
        } else if (line.starts_with("r = ") || line == "r failed cancelled") {
            ++reads;
        } else {
            ADD_FAILURE() << line;
        }
    }
    EXPECT_EQ(writes, 200);
    EXPECT_EQ(reads, 200);
    EXPECT_EQ(transactions, 200);
    const Json tree = ReadTreeFile(File()).tree;
    // The nodes n0 to n199 and the counter make 201. The counter starts absent and gains one in
    // each of 200 transactions, so a lost or repeated one would show in its value.
    EXPECT_THAT(tree, SizeIs(201));
    EXPECT_EQ(tree["count"], 200);
}

TEST_F(EmbeddedTreeDatabaseTest, TheLastHandleMayBeReleasedInsideAHandler) {
    // Both promises are declared outside the block because the worker still uses them after the
    // test's own handles are gone.
    std::promise<void> gate;
    std::promise<void> written;
    {
        const Database database = Open();
        const DatabaseReference node = database.Root().Child("n");
        // Holds the worker until the block has ended, so that the copy of node inside the write's
        // handler is the last thing that keeps the database alive.
        database.Backend()->Complete([opened = gate.get_future().share()] { opened.wait(); });
        node.SetValue(1, [node, &written] { written.set_value(); });
    }
    // Only the handler holds the database now; it lets go of it on the worker, after running.
    gate.set_value();
    // The database now closes on its own worker. A thread cannot join itself, so closing must get
    // by without waiting for that thread to end.
    written.get_future().wait();
    EXPECT_EQ(OnDisk(), Json::parse(R"({"n":1})"));
}

// Built without a path, the backend reports success with no save behind it.
TEST_F(EmbeddedTreeDatabaseTest, MemoryOnlyTreeWritesNoFile) {
    const Database database(std::make_shared<EmbeddedTreeDatabase>());
    database.Root().Child("n").SetValue(1, recorder.Success("w"));
    database.WaitUntilIdle();
    EXPECT_THAT(recorder.Lines(), ElementsAre("w ok"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
}  // namespace engine
