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

// The queue and the presences as the devices write them, told to the room as whole nodes, the
// way the listeners tell them.
class WaitingRoomTest : public ::testing::Test {
  protected:
    void SetUp() override { room_.SeePresences(Json(), At(0ms)); }

    void Entry(const std::string& id, Json value, std::chrono::milliseconds at) {
        if (value.is_null()) {
            entries_.erase(id);
        } else {
            entries_[id] = std::move(value);
        }
        room_.SeeEntries(entries_, At(at));
    }
    // The device's presence rewritten with a new value (or removed).
    void Beat(const std::string& id, std::chrono::milliseconds at, bool remove = false) {
        if (remove) {
            presences_.erase(id);
        } else {
            presences_[id] = presences_.value(id, 0) + 1;
        }
        room_.SeePresences(presences_, At(at));
    }
    void Join(const std::string& id, std::chrono::milliseconds at) {
        Entry(id, "placeholder", at);
        Beat(id, at);
    }

    WaitingRoom room_{kFreshness};
    Json entries_ = Json::object();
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
    restarted.SeeEntries({{"amy", "placeholder"}, {"bob", "placeholder"}}, At(0ms));
    restarted.SeePresences({{"amy", 7}, {"bob", 3}}, At(0ms));
    EXPECT_EQ(restarted.Line(At(0ms)), Ids{});
    restarted.SeePresences({{"amy", 8}, {"bob", 3}}, At(1s));
    EXPECT_EQ(restarted.Line(At(1s)), Ids{"amy"});
    EXPECT_EQ(restarted.TakePair(At(1s)), std::nullopt);
    restarted.SeePresences({{"amy", 8}, {"bob", 4}}, At(2s));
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

}  // namespace
}  // namespace vorlin::matchmaker
