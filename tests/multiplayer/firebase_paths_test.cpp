/*
 * Checks the exact path strings for a game's player ids, deck and moves, for the queue and for the
 * presences, then posts through some of them to see where the value lands or that it is refused.
 */
#include "multiplayer/firebase_paths.h"

#include <gtest/gtest.h>

#include "online_test_support.h"

namespace vorlin::test {
namespace {

using engine::Json;
using FirebasePathsTest = OnlineTest;

TEST_F(FirebasePathsTest, TheGamePathsAreUnderTheGamesId) {
    EXPECT_EQ(FirebasePaths::GetPlayersIdsPath("g1"), "MULTIPLAYER/games/g1/playersIds");
    EXPECT_EQ(FirebasePaths::GetDeckPath("g1"), "MULTIPLAYER/games/g1/deck");
    EXPECT_EQ(FirebasePaths::GetMovesPath("g1"), "MULTIPLAYER/games/g1/moves");
    EXPECT_EQ(FirebasePaths::GetMovesPath("g2"), "MULTIPLAYER/games/g2/moves");
    EXPECT_EQ(FirebasePaths::GetQueueEntryPath("pA"), "MULTIPLAYER/matchmaking/pA");
    EXPECT_EQ(FirebasePaths::GetPresencePath("pA"), "MULTIPLAYER/presence/pA");
}

TEST_F(FirebasePathsTest, TheDeckPathOfGameG1WalksMultiplayerGamesG1Deck) {
    appDatabase.PostToPath(FirebasePaths::GetDeckPath("g1"), "K-S,2-C,");
    // At("") gives the whole tree, so this also shows that each slash made one level and that
    // nothing was written beside the deck.
    EXPECT_EQ(At(""), Json({{"MULTIPLAYER", {{"games", {{"g1", {{"deck", "K-S,2-C,"}}}}}}}}));
}

// With no game id the paths hold an empty name, which the database refuses: nothing lands in
// the games' node under another name.
TEST_F(FirebasePathsTest, WithNoGameIdTheGamePathsAreRefused) {
    EXPECT_EQ(FirebasePaths::GetDeckPath(""), "MULTIPLAYER/games//deck");
    Heard heard;
    appDatabase.PostToPath(FirebasePaths::GetMovesPath(""), "pA:K-S;", {}, heard.OnFailure());
    // The refused write must leave nothing behind, not even an empty parent, and reach the failure
    // callback once.
    EXPECT_EQ(At(""), Json());
    ASSERT_EQ(heard.Errors().size(), 1U);
    EXPECT_EQ(heard.Errors()[0].code, engine::DatabaseErrorCode::invalidPath);
}

}  // namespace
}  // namespace vorlin::test
