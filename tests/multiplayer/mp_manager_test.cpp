/*
 * Plays the matchmaking service against a joined player: the manager writes its entry and presence
 * into a tree in memory, and the test writes game ids into the same entry to see who is told. The
 * fixture's Write and At wait until the database is idle, so results can be checked straight after
 * them without polling. The fixture also supplies the manager and a clock that stands still until
 * a test moves it. The last test builds its own manager and backend instead, because it watches
 * whether the backend is released.
 */
#include "multiplayer/mp_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "multiplayer/firebase_paths.h"
#include "online_test_support.h"

namespace vorlin::test {
namespace {

using engine::Json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kEntry = "MULTIPLAYER/matchmaking/pA";
const std::string kPresence = "MULTIPLAYER/presence/pA";

using MatchmakingTest = OnlineTest;

TEST_F(MatchmakingTest, TheOwnPlaceholderIsIgnoredAndTheGameIdIsToldOnce) {
    // The entry still holds the game this player was matched to last time.
    Write(kEntry, "g41");
    Heard heard;
    // Joining replaces g41 with the placeholder. Neither value may reach the callback, so the list
    // must still be empty once At has waited for the write.
    mpManager.JoinMatchmakingQueue("pA", heard.OnGameId(), heard.OnFailure());
    EXPECT_EQ(At(kEntry), "placeholder");
    EXPECT_EQ(At(kPresence), kStartSeconds);
    // Json compares numbers by value, so 1700000000.0 would pass the check above; this one pins
    // the stored type to an integer.
    EXPECT_TRUE(At(kPresence).is_number_integer());
    EXPECT_TRUE(mpManager.IsWaiting());
    EXPECT_THAT(heard.GameIds(), IsEmpty()) << "the old game id or the placeholder was told";

    Write(kEntry, nullptr);  // nothing has arrived yet either
    EXPECT_THAT(heard.GameIds(), IsEmpty());
    Write(kEntry, "g42");
    EXPECT_THAT(heard.GameIds(), ElementsAre("g42"));
    EXPECT_FALSE(mpManager.IsWaiting());
    Write(kEntry, "g43");
    EXPECT_THAT(heard.GameIds(), ElementsAre("g42")) << "the listener was not stopped";
    EXPECT_THAT(heard.Errors(), IsEmpty());
}

TEST_F(MatchmakingTest, LeavingRemovesTheEntryAndThePresence) {
    // Once the join's write is done, and straight after the join, before it is.
    for (const bool settled : {true, false}) {
        SCOPED_TRACE(settled ? "after the write" : "before the write completes");
        Heard heard;
        // The second round joins again on the manager that has just left, so leaving must not keep
        // it from being used again.
        mpManager.JoinMatchmakingQueue("pA", heard.OnGameId(), heard.OnFailure());
        if (settled) database.WaitUntilIdle();
        mpManager.LeaveMatchmakingQueue();
        EXPECT_FALSE(mpManager.IsWaiting());
        // At waits for pending writes first. In the unsettled round this shows that the join's own
        // write does not land after the removal and bring the entry back.
        EXPECT_EQ(At(kEntry), Json());
        EXPECT_EQ(At(kPresence), Json());
        Write(kEntry, "g42");
        EXPECT_THAT(heard.GameIds(), IsEmpty());
        EXPECT_THAT(heard.Errors(), IsEmpty());
        // Clears g42 so that the next round starts without an entry.
        Write(kEntry, nullptr);
    }
}

TEST_F(MatchmakingTest, ASecondJoinReplacesTheFirst) {
    for (const bool settled : {true, false}) {
        SCOPED_TRACE(settled ? "after the first write" : "before the first write completes");
        Heard first;
        Heard second;
        mpManager.JoinMatchmakingQueue("pA", first.OnGameId(), first.OnFailure());
        if (settled) database.WaitUntilIdle();
        mpManager.JoinMatchmakingQueue("pA", second.OnGameId(), second.OnFailure());
        EXPECT_EQ(At(kEntry), "placeholder");
        // The entry has one value but two joins were made; only the later one's callback may hear
        // it. The id also ends the wait before this round's Heard objects, which the callbacks
        // point to, go out of scope.
        Write(kEntry, "g42");
        EXPECT_THAT(first.GameIds(), IsEmpty());
        EXPECT_THAT(second.GameIds(), ElementsAre("g42"));
    }
}

TEST_F(MatchmakingTest, AJoinUnderAnotherIdRemovesTheFirstPlayersEntry) {
    Heard first;
    Heard second;
    mpManager.JoinMatchmakingQueue("pA", first.OnGameId(), first.OnFailure());
    database.WaitUntilIdle();
    // A new id counts as leaving under the old one: pA's entry and presence both go, or the
    // service could still match a player who no longer listens.
    mpManager.JoinMatchmakingQueue("pB", second.OnGameId(), second.OnFailure());
    EXPECT_EQ(At(kEntry), Json());
    EXPECT_EQ(At(kPresence), Json());
    EXPECT_EQ(At("MULTIPLAYER/matchmaking/pB"), "placeholder");
    EXPECT_EQ(At("MULTIPLAYER/presence/pB"), kStartSeconds);
    // An id for the abandoned entry must reach neither callback, so g7 appears in no list.
    Write(kEntry, "g7");
    Write("MULTIPLAYER/matchmaking/pB", "g8");
    EXPECT_THAT(first.GameIds(), IsEmpty());
    EXPECT_THAT(second.GameIds(), ElementsAre("g8"));
}

TEST_F(MatchmakingTest, ThePresenceIsRefreshedOnlyWhileWaiting) {
    Heard heard;
    mpManager.RefreshPresence();
    EXPECT_EQ(At(kPresence), Json()) << "written before any join";
    mpManager.JoinMatchmakingQueue("pA", heard.OnGameId(), heard.OnFailure());
    SetSeconds(kStartSeconds + 5);
    mpManager.RefreshPresence();
    EXPECT_EQ(At(kPresence), kStartSeconds + 5);

    Write(kEntry, "g42");
    // The clock moves on so that a wrong write would show: the presence must stay at the start
    // plus 5 although the time is now the start plus 10.
    SetSeconds(kStartSeconds + 10);
    mpManager.RefreshPresence();
    EXPECT_EQ(At(kPresence), kStartSeconds + 5) << "refreshed after the game id arrived";
}

TEST_F(MatchmakingTest, AFailedQueueWriteEndsTheWaitThroughTheFallback) {
    Heard heard;
    // The dot makes both paths invalid. One join therefore calls the fallback twice, once per
    // write, and a fallback has to cope with that.
    mpManager.JoinMatchmakingQueue("p.A", heard.OnGameId(), heard.OnFailure());
    database.WaitUntilIdle();
    EXPECT_FALSE(mpManager.IsWaiting());
    EXPECT_EQ(At(""), Json());
    // The queue entry's write and the presence's.
    ASSERT_EQ(heard.Errors().size(), 2U);
    for (const engine::DatabaseError& error : heard.Errors()) {
        EXPECT_EQ(error.code, engine::DatabaseErrorCode::invalidPath);
    }
}

TEST_F(MatchmakingTest, AJoinBeforeTheDatabaseIsOpenFailsAtOnce) {
    appDatabase.reference.reset();
    Heard heard;
    // Nothing waits for the database here, so the fallback must have run before the join returned.
    // It is told once, not once per write as with an invalid path.
    mpManager.JoinMatchmakingQueue("pA", heard.OnGameId(), heard.OnFailure());
    EXPECT_FALSE(mpManager.IsWaiting());
    ASSERT_EQ(heard.Errors().size(), 1U);
    EXPECT_EQ(heard.Errors()[0].code, engine::DatabaseErrorCode::unavailable);
}

// The handlers of a wait may outlive the app that joined. They must not keep its database open:
// its last handle would then close it on one of its own threads, after the app's end.
TEST(MatchmakingEnd, AnAppEndingWhileItWaitsOrAfterItsGameCameLetsItsDatabaseGo) {
    for (const bool gameArrived : {false, true}) {
        SCOPED_TRACE(gameArrived ? "after the game id came" : "while waiting");
        auto backend = std::make_shared<engine::EmbeddedTreeDatabase>();
        // A weak pointer sees the backend go without keeping it alive itself.
        const std::weak_ptr<engine::EmbeddedTreeDatabase> watched = backend;
        {
            FBDatabaseManager appDatabase;
            appDatabase.reference = engine::Database(backend).Root();
            MPManager mpManager{appDatabase};
            mpManager.JoinMatchmakingQueue("pA", {}, {});
            engine::Database(backend).WaitUntilIdle();
            if (gameArrived) {
                engine::Database(backend).Root().Child(kEntry).SetValue("g42");
                engine::Database(backend).WaitUntilIdle();
                ASSERT_FALSE(mpManager.IsWaiting());
            }
            // The app's reference goes while the manager still exists; the manager follows at the
            // end of the block.
            appDatabase.reference.reset();
        }
        // This was the test's last handle, so a backend still alive now is held by something the
        // join left behind.
        backend.reset();
        EXPECT_TRUE(watched.expired()) << "the wait keeps the database open";
    }
}

}  // namespace
}  // namespace vorlin::test
