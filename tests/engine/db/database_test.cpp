// The client API over the embedded tree kept in memory.
#include "engine/db/database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/db/db_test_support.h"
#include "engine/db/embedded_tree_database.h"
#include "engine/db/tree_value.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ReadNow;
using testing::Recorder;

// Each test gets a tree of its own in memory, so nothing carries over to the next. The recorder is
// declared last and so destroyed first: a test that hands it to handlers has to wait until the
// worker is idle before it ends.
class DatabaseTest : public ::testing::Test {
  protected:
    Database database{std::make_shared<EmbeddedTreeDatabase>()};
    DatabaseReference root = database.Root();
    Recorder recorder;
};

TEST_F(DatabaseTest, ReadsBackTextsAndIntegersWithTheirKinds) {
    // The number 41 and the text "41" must stay different kinds, and 1 << 40 needs more than 32
    // bits.
    root.Child("counter").SetValue(41);
    root.Child("digits").SetValue("41");
    root.Child("big").SetValue(std::int64_t{1} << 40);
    // The literal is split before the "e" because a hex escape takes every hex digit that follows
    // it: "\x91e" would be read as one escape.
    root.Child("name").SetValue(
        "\xC4\x90or\xC4\x91"
        "e \"q\"\n");
    // Reading an absent node is an answer, not a failure: the read handler runs with a snapshot
    // that does not exist.
    root.Child("a").GetValueOnce(recorder.Read("absent"));
    database.WaitUntilIdle();

    EXPECT_EQ(ReadNow(root.Child("counter")), Json(41));
    // Json compares numbers by value, so 41.0 would also equal 41; the kind needs a check of its
    // own.
    EXPECT_TRUE(ReadNow(root.Child("counter")).is_number_integer());
    EXPECT_EQ(ReadNow(root.Child("digits")), Json("41"));
    EXPECT_EQ(ReadNow(root.Child("big")), Json(std::int64_t{1} << 40));
    EXPECT_EQ(ReadNow(root.Child("name")), Json("\xC4\x90or\xC4\x91"
                                                "e \"q\"\n"));
    EXPECT_THAT(recorder.Lines(), ElementsAre("absent = absent"));
}

TEST_F(DatabaseTest, ChildPathsAndNestedValuesBuildTheSameTree) {
    root.Child("a/b/c").SetValue(1);
    root.Child("a").Child("b").Child("d").SetValue("x");
    // The tree has no arrays: the elements become children named by their index, so ["p","q"]
    // reads back as {"0":"p","1":"q"}.
    root.Child("e").SetValue(Json{{"f", Json{{"g", true}}}, {"list", Json::array({"p", "q"})}});

    EXPECT_EQ(ReadNow(root), Json::parse(R"({"a":{"b":{"c":1,"d":"x"}},
                                            "e":{"f":{"g":true},"list":{"0":"p","1":"q"}}})"));
    EXPECT_EQ(root.Child("a/b/c").Path(), "a/b/c");
    EXPECT_EQ(root.Child("a/b/c").Key(), "c");
    EXPECT_EQ(root.Key(), "");
}

TEST_F(DatabaseTest, WritingALeafOverNodesAndRemovingNodes) {
    root.Child("a/b").SetValue(1);
    root.Child("a/b/c").SetValue(2);  // a leaf on the way becomes a node
    EXPECT_EQ(ReadNow(root), Json::parse(R"({"a":{"b":{"c":2}}})"));

    root.Child("a/x").SetValue(3);
    // Writing null removes c. The emptied b goes as well, but a stays because x is still under it.
    root.Child("a/b/c").SetValue(nullptr);  // b is left empty and disappears with it
    EXPECT_EQ(ReadNow(root), Json::parse(R"({"a":{"x":3}})"));

    // An empty object holds no leaf, so writing it removes the node just as null does, and the
    // root then reads as null.
    root.Child("a").SetValue(Json::object());
    EXPECT_EQ(ReadNow(root), Json());
}

TEST_F(DatabaseTest, HandlersRunOnTheWorkerThreadInTheOrderTheOperationsStarted) {
    // The operations queue up without waiting. r1 must give 1 although the write of 2 may already
    // be queued, and the refused w3 reports in its turn, between w2 and r2, not at the moment of
    // the call.
    root.Child("n").SetValue(1, recorder.Success("w1"));
    root.Child("n").GetValueOnce(recorder.Read("r1"));
    root.Child("n").SetValue(2, recorder.Success("w2"), recorder.Failure("w2"));
    root.Child("bad.name").SetValue(3, recorder.Success("w3"), recorder.Failure("w3"));
    root.Child("n").GetValueOnce(recorder.Read("r2"));
    database.WaitUntilIdle();

    EXPECT_THAT(recorder.Lines(),
                ElementsAre("w1 ok", "r1 = 1", "w2 ok", "w3 failed invalidPath", "r2 = 2"));
    ASSERT_EQ(recorder.Threads().size(), 1u);
    EXPECT_NE(*recorder.Threads().begin(), std::this_thread::get_id());
}

TEST_F(DatabaseTest, RefusesBadNodeNamesWithAFailureAndWritesNothing) {
    root.Child("kept").SetValue(1);
    // Besides the refused characters, "a//b", "a/", "/a" and "" each hold an empty name, "\x01" is
    // a control character and "\xFF" is not UTF-8. In "ok/a.b" one bad name spoils the whole path.
    for (const char* path :
         {"a.b", "a#b", "a$b", "a[b", "a]b", "ok/a.b", "a//b", "a/", "/a", "", "a\x01", "\xFF"}) {
        SCOPED_TRACE(std::string("path ") + path);
        recorder.Clear();
        // Child() still returns a reference for a bad path. The reference carries the problem, and
        // every operation started on it below reports that through its failure handler.
        const DatabaseReference node = root.Child(path);
        EXPECT_FALSE(node.Problem().empty());
        node.SetValue("x", recorder.Success("set"), recorder.Failure("set"));
        node.GetValueOnce(recorder.Read("get"), recorder.Failure("get"));
        node.RunTransaction(
            [&](const Json&) {
                ADD_FAILURE() << "the update ran";
                return Json("x");
            },
            recorder.Transaction("tx"), recorder.Failure("tx"));
        // A listener has no separate failure handler: the refusal arrives as a change with its
        // error set, and it arrives even though the listener is removed right after.
        const ListenerId id = node.AddValueListener(recorder.Listener("listen"));
        node.RemoveValueListener(id);
        // "deeper" is a good name, but a child of a bad node inherits its parent's problem.
        node.Child("deeper").SetValue("x", {}, recorder.Failure("child"));
        database.WaitUntilIdle();
        EXPECT_THAT(
            recorder.Lines(),
            ElementsAre("set failed invalidPath", "get failed invalidPath", "tx failed invalidPath",
                        "listen failed invalidPath", "child failed invalidPath"));
    }
    EXPECT_EQ(ReadNow(root), Json::parse(R"({"kept":1})"));
}

TEST_F(DatabaseTest, RefusesValuesWithBadNamesOrTexts) {
    // Names are checked at every depth of a value: the first has its bad name at the top, the
    // second an empty name one level down. The third is a text that ends in the middle of a UTF-8
    // sequence.
    root.Child("a").SetValue(Json{{"x.y", 1}}, recorder.Success("dot"), recorder.Failure("dot"));
    root.Child("a").SetValue(Json{{"ok", Json{{"", 1}}}}, {}, recorder.Failure("empty"));
    root.Child("a").SetValue(std::string("\xC3"), {}, recorder.Failure("utf8"));
    database.WaitUntilIdle();
    EXPECT_THAT(recorder.Lines(),
                ElementsAre("dot failed invalidValue", "empty failed invalidValue",
                            "utf8 failed invalidValue"));
    EXPECT_EQ(ReadNow(root), Json());
}

// What was stored must read back at the next start: the file refuses a tree nested deeper.
TEST_F(DatabaseTest, RefusesWhatWouldNestTheTreeDeeperThanItMayBe) {
    // The first "a" is already one name, so the loop starts at 1 and the path ends up with exactly
    // kTreeDepthLimit names, the deepest that is still accepted.
    std::string longest = "a";
    for (std::size_t i = 1; i < kTreeDepthLimit; ++i) longest += "/a";
    const DatabaseReference deepest = root.Child(longest);
    EXPECT_EQ(deepest.Problem(), "");
    EXPECT_EQ(deepest.Child("b").Problem(), "a path of more than 100 names");

    // Five objects around a leaf. Under x that makes 1 + 5 = 6 levels, which fits; under the
    // deepest node it makes 100 + 5 = 105, which is refused.
    Json nested = 1;
    for (int i = 0; i < 5; ++i) nested = Json{{"n", nested}};
    deepest.SetValue(1, recorder.Success("leaf"), recorder.Failure("leaf"));
    root.Child("x").SetValue(nested, recorder.Success("fits"), recorder.Failure("fits"));
    deepest.SetValue(nested, recorder.Success("deep"), recorder.Failure("deep"));
    // What an update returns is measured against the same limit as a value passed to SetValue, and
    // the leaf 1 written before survives both refusals.
    deepest.RunTransaction([&](const Json&) { return nested; }, recorder.Transaction("tx"),
                           recorder.Failure("tx"));
    database.WaitUntilIdle();
    EXPECT_THAT(recorder.Lines(), ElementsAre("leaf ok", "fits ok", "deep failed invalidValue",
                                              "tx failed invalidValue"));
    EXPECT_EQ(ReadNow(deepest), 1);
}

TEST_F(DatabaseTest, ListenersHearTheCurrentValueThenEveryChangeUntilRemoved) {
    // An empty text is a value: the deck listener first hears "" and not absent.
    root.Child("game/deck").SetValue("");
    const DatabaseReference game = root.Child("game");
    const ListenerId deck = game.Child("deck").AddValueListener(recorder.Listener("deck"));
    const ListenerId whole = game.AddValueListener(recorder.Listener("game"));
    const ListenerId absent = root.Child("none").AddValueListener(recorder.Listener("none"));
    // The first events have to be in before Clear(), or they would mix with the changes checked
    // next.
    database.WaitUntilIdle();
    EXPECT_THAT(recorder.Lines(),
                ElementsAre(R"(deck = "")", R"(game = {"deck":""})", "none = absent"));

    recorder.Clear();
    game.Child("deck").SetValue("2S3H");
    game.Child("moves").SetValue("");     // the deck listener is not told: its value did not change
    game.Child("deck").SetValue("2S3H");  // the same value again is no change
    database.WaitUntilIdle();
    EXPECT_THAT(recorder.Lines(), ElementsAre(R"(deck = "2S3H")", R"(game = {"deck":"2S3H"})",
                                              R"(game = {"deck":"2S3H","moves":""})"));

    recorder.Clear();
    // A listener can be removed through a newly made reference to the same path, as the deck and
    // none listeners are here.
    game.RemoveValueListener(whole);
    game.Child("deck").RemoveValueListener(deck);
    root.Child("none").RemoveValueListener(absent);
    // This changes all three nodes that were listened to, so an empty record shows that each
    // listener is really gone.
    root.SetValue(Json{{"game", Json{{"deck", "4D"}}}, {"none", 1}});
    database.WaitUntilIdle();
    EXPECT_THAT(recorder.Lines(), IsEmpty());
}

TEST_F(DatabaseTest, AListenerCanStopItselfFromItsOwnHandler) {
    const DatabaseReference node = root.Child("matchmaking/p1");
    node.SetValue("placeholder");
    // The handler needs its own id, which exists only once AddValueListener has returned. The id
    // is atomic because this thread stores it while the worker runs the handler, and shared so
    // that the handler keeps it alive.
    auto id = std::make_shared<std::atomic<ListenerId>>(0);
    *id = node.AddValueListener([&, id](const ValueChange& change) {
        recorder.Listener("p1")(change);
        // The id is not read for the placeholder, since that first event may run before the id is
        // stored. By the time "game-1" is written, the wait below has passed and the id is set.
        if (change.snapshot.Value() != "placeholder") node.RemoveValueListener(*id);
    });
    database.WaitUntilIdle();
    node.SetValue("game-1");
    // Lets the handler finish removing itself before the next write; only then must "game-2" go
    // unheard.
    database.WaitUntilIdle();
    node.SetValue("game-2");
    database.WaitUntilIdle();
    EXPECT_THAT(recorder.Lines(), ElementsAre(R"(p1 = "placeholder")", R"(p1 = "game-1")"));
}

TEST_F(DatabaseTest, HandlersMayStartFurtherOperations) {
    const DatabaseReference counter = root.Child("counter");
    counter.SetValue(41);
    // This runs on the worker, so it must not block for an answer as ReadNow does: the worker
    // would be waiting for itself. It starts the write and returns.
    counter.GetValueOnce([&](const Snapshot& snapshot) {
        counter.SetValue(snapshot.Value().get<int>() + 1, recorder.Success("written"));
    });
    database.WaitUntilIdle();  // waits for the write the read's handler started, too
    EXPECT_THAT(recorder.Lines(), ElementsAre("written ok"));
    EXPECT_EQ(ReadNow(counter), Json(42));
}

TEST_F(DatabaseTest, PersistenceSwitchIsKeptPerDatabase) {
    EXPECT_TRUE(database.IsPersistenceEnabled());
    database.SetPersistenceEnabled(false);
    // A second Database over the same backend sees the switch turned off, so the setting belongs
    // to the backend and not to the handle.
    EXPECT_FALSE(Database(database.Backend()).IsPersistenceEnabled());
}

}  // namespace
}  // namespace engine
