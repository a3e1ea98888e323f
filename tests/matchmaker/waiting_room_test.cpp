// Who waits and in which order, from what the service saw of the queue and of the presences.
#include "core/waiting_room.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlin::matchmaker {
namespace {

using engine::Json;
using namespace std::chrono_literals;
using Ids = std::vector<std::string>;

constexpr auto kFreshness = 30s;

TimePoint At(std::chrono::milliseconds since) {
    return TimePoint{} + 1000h + since;
}

// The queue and the presences as the devices write them, told to the room one child at a time,
// the way the listeners tell them.
class WaitingRoomTest : public ::testing::Test {
  protected:
    void SetUp() override { room_.EndFirstLookAtPresences(); }

    void Entry(const std::string& id, Json value, std::chrono::milliseconds at) {
        room_.SeeEntry(id, value, At(at));
    }
    // The device's presence rewritten with a new value (or removed).
    void Beat(const std::string& id, std::chrono::milliseconds at, bool remove = false) {
        if (remove) {
            presences_.erase(id);
        } else {
            presences_[id] = presences_.value(id, 0) + 1;
        }
        room_.SeePresence(id, presences_.value(id, Json()), At(at));
    }
    void Join(const std::string& id, std::chrono::milliseconds at) {
        Entry(id, "placeholder", at);
        Beat(id, at);
    }
    void Claim(const std::string& id, bool claimed, std::chrono::milliseconds at) {
        room_.SeeClaim(id, claimed, At(at));
    }

    WaitingRoom room_{kFreshness};
    Json presences_ = Json::object();
};

TEST_F(WaitingRoomTest, PairsInTheOrderPlayersWereSeenWaitingAndNeverOneAlone) {
    Join("zed", 1s);
    Join("amy", 2s);
    Join("bob", 3s);
    EXPECT_EQ(room_.TakePair(At(3s)), (Pair{"zed", "amy"}));
    EXPECT_EQ(room_.TakePair(At(3s)), std::nullopt) << "bob is alone";
    Beat("bob", 4s);
    EXPECT_EQ(room_.TakePair(At(4s)), std::nullopt);
    Join("cat", 5s);
    EXPECT_EQ(room_.TakePair(At(5s)), (Pair{"bob", "cat"}));
}

// The entry alone is not waiting: the place is taken when the presence is heard too.
TEST_F(WaitingRoomTest, ThePlaceIsWhenBothEntryAndPresenceSayWaiting) {
    Entry("amy", "placeholder", 1s);
    Beat("bob", 2s);
    Join("cat", 3s);
    Beat("amy", 4s);
    Entry("bob", "placeholder", 5s);
    EXPECT_EQ(room_.Line(At(5s)), (Ids{"cat", "amy", "bob"}));
}

TEST_F(WaitingRoomTest, PresencesOfTheFirstLookAreNoNews) {
    WaitingRoom restarted(kFreshness);
    restarted.SeeEntry("amy", "placeholder", At(0ms));
    restarted.SeePresence("amy", 7, At(0ms));
    restarted.SeePresence("bob", 3, At(0ms));
    restarted.SeeEntry("bob", "placeholder", At(0ms));
    restarted.EndFirstLookAtPresences();
    EXPECT_EQ(restarted.Line(At(0ms)), Ids{});
    restarted.SeePresence("amy", 8, At(1s));
    restarted.SeePresence("bob", 3, At(1s));
    EXPECT_EQ(restarted.Line(At(1s)), Ids{"amy"});
    EXPECT_EQ(restarted.TakePair(At(1s)), std::nullopt);
    restarted.SeePresence("bob", 4, At(2s));
    EXPECT_EQ(restarted.TakePair(At(2s)), (Pair{"amy", "bob"}));
}

TEST_F(WaitingRoomTest, APresenceIsFreshForTheLimitFromWhenTheServiceSawItChange) {
    Join("amy", 0s);
    EXPECT_EQ(room_.Line(At(kFreshness)), Ids{"amy"});
    EXPECT_EQ(room_.Line(At(kFreshness + 1ms)), Ids{});
    // Heard again: at the back, behind whoever came meanwhile.
    Join("bob", 40s);
    Beat("amy", 41s);
    EXPECT_EQ(room_.Line(At(41s)), (Ids{"bob", "amy"}));
}

TEST_F(WaitingRoomTest, LeavingLosesThePlace) {
    Join("amy", 1s);
    Join("bob", 2s);
    Entry("amy", Json(), 3s);
    Beat("amy", 3s, /*remove=*/true);
    EXPECT_EQ(room_.Line(At(3s)), Ids{"bob"});
    Join("amy", 4s);
    EXPECT_EQ(room_.Line(At(4s)), (Ids{"bob", "amy"}));
    // A removed presence alone ends the wait too.
    Beat("bob", 5s, /*remove=*/true);
    EXPECT_EQ(room_.Line(At(5s)), Ids{"amy"});
}

TEST_F(WaitingRoomTest, AnEntryHoldingAGameIdIsNotWaiting) {
    Join("amy", 1s);
    Join("bob", 2s);
    Entry("amy", "g1", 3s);
    Beat("amy", 3s);
    EXPECT_EQ(room_.Line(At(3s)), Ids{"bob"});
    Entry("cat", 42, 4s);
    Beat("cat", 4s);
    EXPECT_EQ(room_.Line(At(4s)), Ids{"bob"});
}

TEST_F(WaitingRoomTest, AReservedPlayerIsInOnePairingAtATimeAndKeepsItsPlaceWhenGivenBack) {
    Join("amy", 1s);
    Join("bob", 2s);
    ASSERT_EQ(room_.TakePair(At(2s)), (Pair{"amy", "bob"}));
    Entry("amy", "g1", 3s);
    Join("cat", 3s);
    EXPECT_EQ(room_.TakePair(At(3s)), std::nullopt);
    // The pairing failed and put amy's entry back.
    Entry("amy", "placeholder", 3s);
    room_.GiveBack("amy", Comeback::waiting, At(3s));
    room_.GiveBack("bob", Comeback::taken, At(3s));
    EXPECT_EQ(room_.Line(At(3s)), (Ids{"amy", "cat"}));
    EXPECT_EQ(room_.TakePair(At(3s)), (Pair{"amy", "cat"}));
}

TEST_F(WaitingRoomTest, ATakenPlayerWaitsAgainOnlyOnceItsEntryChanged) {
    Join("amy", 1s);
    Join("bob", 2s);
    ASSERT_TRUE(room_.TakePair(At(2s)));
    room_.GiveBack("amy", Comeback::taken, At(2s));
    room_.GiveBack("bob", Comeback::taken, At(2s));
    // The entries' events come later than the pairing's answer.
    Beat("amy", 3s);
    Join("cat", 3s);
    EXPECT_EQ(room_.Line(At(3s)), Ids{"cat"});
    Entry("amy", "g1", 4s);
    // amy plays, and then joins again: behind cat.
    Entry("amy", "placeholder", 5s);
    Beat("amy", 5s);
    EXPECT_EQ(room_.Line(At(5s)), (Ids{"cat", "amy"}));
}

// What the service saw during the pairing is newer than the pairing's answer: an entry taken,
// then put back by another matchmaker, waits.
TEST_F(WaitingRoomTest, AnEntryThatChangedDuringThePairingFollowsWhatWasSeen) {
    Join("amy", 1s);
    Join("bob", 2s);
    ASSERT_TRUE(room_.TakePair(At(2s)));
    Entry("bob", "gOther", 3s);
    Entry("bob", "placeholder", 4s);
    room_.GiveBack("amy", Comeback::waiting, At(4s));
    room_.GiveBack("bob", Comeback::taken, At(4s));
    EXPECT_EQ(room_.Line(At(4s)), (Ids{"amy", "bob"}));
}

// A player another matchmaker claimed is passed over but keeps its place; the one behind it is
// paired meanwhile.
TEST_F(WaitingRoomTest, AClaimedPlayerIsPassedOverUntilItsClaimGoes) {
    Join("amy", 1s);
    Join("bob", 2s);
    Join("cat", 3s);
    Claim("amy", true, 4s);
    EXPECT_EQ(room_.TakePair(At(4s)), (Pair{"bob", "cat"}));
    Join("dan", 5s);
    EXPECT_EQ(room_.TakePair(At(5s)), std::nullopt) << "amy is claimed";
    Claim("amy", false, 6s);
    EXPECT_EQ(room_.TakePair(At(6s)), (Pair{"amy", "dan"}));
}

// Thousands waiting, most gone stale: each is dropped once, as time passes, not walked over at
// every pairing; the fresh ones are paired in their order.
TEST_F(WaitingRoomTest, StalePlayersAtTheFrontAreDroppedAsTimePasses) {
    constexpr int kStale = 5000;
    for (int i = 0; i < kStale; ++i) Join("s" + std::to_string(i), 1s);
    for (int i = 0; i < 4; ++i) Join("f" + std::to_string(i), 20s);
    EXPECT_EQ(room_.TakePair(At(20s)), (Pair{"s0", "s1"}));
    const auto later = 1s + kFreshness + 1ms;
    EXPECT_EQ(room_.TakePair(At(later)), (Pair{"f0", "f1"}));
    EXPECT_EQ(room_.TakePair(At(later)), (Pair{"f2", "f3"}));
    EXPECT_EQ(room_.Line(At(later)).size(), 6u) << "the six reserved";
}

// Two matchmakers: each pairs its own share of the players first, and the other's once they
// have been in line for the grace, so that the players of one that stopped are paired too.
TEST(WaitingRoomShareTest, PairsItsShareFirstAndTheOthersAfterTheGrace) {
    const Share share{0, 2, 2s};
    Ids ours;
    Ids theirs;
    for (int i = 0; ours.size() < 3 || theirs.size() < 3; ++i) {
        const std::string id = "p" + std::to_string(i);
        (share.Holds(id) ? ours : theirs).push_back(id);
    }
    EXPECT_TRUE((Share{1, 2, 2s}).Holds(theirs[0])) << "every id is in one share";
    WaitingRoom room(kFreshness, share);
    room.EndFirstLookAtPresences();
    const auto join = [&](const std::string& id, std::chrono::milliseconds at) {
        room.SeeEntry(id, "placeholder", At(at));
        room.SeePresence(id, 1, At(at));
    };
    join(theirs[0], 0s);
    join(ours[0], 1s);
    join(theirs[1], 1s);
    join(ours[1], 1500ms);
    EXPECT_EQ(room.TakePair(At(1500ms)), (Pair{ours[0], ours[1]})) << "the others' are young";
    join(ours[2], 1600ms);
    EXPECT_EQ(room.TakePair(At(1600ms)), std::nullopt);
    // The first of the others' has waited its grace: it comes first, as it came first.
    EXPECT_EQ(room.TakePair(At(2s)), (Pair{theirs[0], ours[2]}));
    EXPECT_EQ(room.TakePair(At(2500ms)), std::nullopt) << "one left, alone";
}

}  // namespace
}  // namespace vorlin::matchmaker
