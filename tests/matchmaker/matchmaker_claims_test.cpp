// Several matchmakers on one embedded tree, on the test's clock: each player is paired once, no
// device sees a game id before both of its players are claimed, and the claims of a matchmaker
// stopped on the way are settled by another, whichever step it stopped at.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "core/matchmaker.h"
#include "core/tree_layout.h"
#include "device_view.h"
#include "engine/db/embedded_tree_database.h"
#include "support/forwarding_tree_database.h"
#include "tree_helpers.h"
#include "virtual_clock.h"

namespace vorlin::matchmaker {
namespace {

using engine::Json;
using namespace std::chrono_literals;
using testing::ChildOf;
using testing::DeviceView;
using testing::PairingProblems;
using testing::Read;
using testing::VirtualClock;
using testing::Write;

// The operation of a matchmaker at which it stops: the nth set or transaction on a path.
struct Hold {
    enum class Kind { set, transact };
    Kind kind = Kind::transact;
    std::string path;
    int nth = 1;
    // Applied at once, only its answer held: the write landed, its matchmaker is slow.
    bool answerOnly = false;
};

// A matchmaker's view of the shared tree that holds one operation back: neither applied nor
// answered until the test lets it go (a matchmaker that was only slow) or fails it.
class HoldingTree final : public ::testing::db::ForwardingTreeDatabase {
  public:
    HoldingTree(std::shared_ptr<engine::TreeDatabase> tree, Hold hold)
        : ForwardingTreeDatabase(std::move(tree)), hold_(std::move(hold)) {}

    void Set(const engine::NodePath& path, Json value, engine::WriteHandlers handlers) override {
        if (!Holds(Hold::Kind::set, path)) return tree_->Set(path, std::move(value), handlers);
        if (hold_.answerOnly) {
            return tree_->Set(path, std::move(value),
                              {[this, handlers] { Keep(handlers.onSuccess, handlers.onFailure); },
                               handlers.onFailure});
        }
        Keep([this, path, value, handlers] { tree_->Set(path, value, handlers); },
             [handlers](const engine::DatabaseError& error) {
                 if (handlers.onFailure) handlers.onFailure(error);
             });
    }
    void Transact(const engine::NodePath& path, engine::TransactionUpdate update,
                  engine::TransactionHandlers handlers) override {
        if (Holds(Hold::Kind::transact, path)) {
            return Keep([this, path, update, handlers] { tree_->Transact(path, update, handlers); },
                        [handlers](const engine::DatabaseError& error) {
                            if (handlers.onFailure) handlers.onFailure(error);
                        });
        }
        tree_->Transact(path, std::move(update), std::move(handlers));
    }

    bool Holding() {
        std::lock_guard lock(mutex_);
        return static_cast<bool>(goAhead_);
    }
    // The held operation goes ahead now.
    void LetGo() {
        if (auto goAhead = Take().first) tree_->Complete(std::move(goAhead));
    }
    // The held operation fails, its outcome unknown.
    void Fail() {
        auto failure = Take().second;
        if (failure) {
            tree_->Complete([failure] {
                failure({engine::DatabaseErrorCode::unavailable, "connection closed"});
            });
        }
    }

  private:
    using Failure = std::function<void(const engine::DatabaseError&)>;

    bool Holds(Hold::Kind kind, const engine::NodePath& path) {
        std::lock_guard lock(mutex_);
        if (kind != hold_.kind || engine::PathText(path) != hold_.path || hold_.nth == 0) {
            return false;
        }
        return --hold_.nth == 0;
    }
    void Keep(std::function<void()> goAhead, Failure failure) {
        std::lock_guard lock(mutex_);
        goAhead_ = std::move(goAhead);
        failure_ = std::move(failure);
    }
    std::pair<std::function<void()>, Failure> Take() {
        std::lock_guard lock(mutex_);
        return {std::exchange(goAhead_, {}), std::exchange(failure_, {})};
    }

    std::mutex mutex_;
    Hold hold_;
    std::function<void()> goAhead_;
    Failure failure_;
};

class MatchmakerClaimsTest : public ::testing::Test {
  protected:
    // A matchmaker whose game ids are the prefix and 1, 2, ... in the order it makes them.
    std::unique_ptr<Matchmaker> StartService(engine::Database database, const std::string& prefix) {
        MatchmakerOptions options;
        options.clock = clock_.Function();
        options.newGameId = [prefix, made = std::make_shared<int>(0)] {
            return prefix + std::to_string(++*made);
        };
        auto service = std::make_unique<Matchmaker>(std::move(database), std::move(options));
        service->Start();
        Settle();
        return service;
    }
    void Settle() { devices_.WaitUntilIdle(); }

    // Matchmaker "a" on a tree that holds at hold, with amy and bob joined a second apart: its
    // pairing of the two is under way, held there.
    struct HeldPairing {
        std::shared_ptr<HoldingTree> tree;
        std::unique_ptr<Matchmaker> service;
    };
    HeldPairing PairUntilHeld(const Hold& hold) {
        HeldPairing held{std::make_shared<HoldingTree>(tree_, hold), nullptr};
        held.service = StartService(engine::Database(held.tree), "a");
        Join("amy");
        clock_.Advance(1s);
        Join("bob");
        return held;
    }

    void Join(const std::string& player) {
        ASSERT_TRUE(Write(devices_, QueueEntryPath(player), "placeholder"));
        Beat(player);
    }
    void Beat(const std::string& player) {
        ASSERT_TRUE(Write(devices_, PresencePath(player), ++beats_));
        Settle();
    }

    void ExpectEachPairedOnceAndNothingLeft(const std::set<std::string>& players) {
        EXPECT_EQ(PairingProblems(view_, Read(devices_, "MULTIPLAYER"), players),
                  std::vector<std::string>{});
    }

    VirtualClock clock_;
    std::shared_ptr<engine::TreeDatabase> tree_ = std::make_shared<engine::EmbeddedTreeDatabase>();
    engine::Database devices_{tree_};
    DeviceView view_{devices_};
    int beats_ = 0;
};

TEST_F(MatchmakerClaimsTest, TwoMatchmakersAtOncePairEveryPlayerOnce) {
    const auto first = StartService(devices_, "a");
    const auto second = StartService(devices_, "b");
    std::set<std::string> players;
    for (int i = 0; i < 60; ++i) {
        players.insert("p" + std::to_string(i));
        Join("p" + std::to_string(i));
        clock_.Advance(100ms);
    }
    first->Tick();
    second->Tick();
    Settle();
    ExpectEachPairedOnceAndNothingLeft(players);
    EXPECT_EQ(first->GamesMade() + second->GamesMade(), 30u);
}

struct StopCase {
    const char* name;
    Hold hold;
    // The game amy and bob end in: the stopped one's ("a1") or the other's ("b1").
    const char* game;
};

void PrintTo(const StopCase& stop, std::ostream* out) {
    *out << stop.name;
}

class MatchmakerStoppedTest : public MatchmakerClaimsTest,
                              public ::testing::WithParamInterface<StopCase> {};

// The first matchmaker pairs amy and bob and stops at an operation of the pairing, never to
// come back; the second, started then, settles what it left once its claims have stood long
// enough on the second's own clock.
TEST_P(MatchmakerStoppedTest, TheOtherSettlesItsClaimsAndNoDeviceIsSentNowhere) {
    auto [stalled, stopped] = PairUntilHeld(GetParam().hold);
    ASSERT_TRUE(stalled->Holding());
    stopped->Stop(0ms);

    const auto other = StartService(devices_, "b");
    const auto waitOn = [&](std::chrono::milliseconds by) {
        clock_.Advance(by);
        Beat("amy");
        Beat("bob");
        other->Tick();
        Settle();
    };
    waitOn(1s);
    EXPECT_EQ(ChildOf(Read(devices_, kGamesNode), "b1"), Json()) << "the claims are respected";
    waitOn(MatchmakerOptions{}.claimsSettledAfter - 2s);
    EXPECT_EQ(ChildOf(Read(devices_, kGamesNode), "b1"), Json()) << "settled too soon";
    waitOn(2s);
    ExpectEachPairedOnceAndNothingLeft({"amy", "bob"});
    EXPECT_EQ(Read(devices_, QueueEntryPath("amy")), GetParam().game);
    stalled->Fail();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, MatchmakerStoppedTest,
    ::testing::Values(
        StopCase{"BetweenTheTwoClaims", {Hold::Kind::transact, ClaimPath("bob"), 1}, "b1"},
        StopCase{"BeforeThePlayersIds", {Hold::Kind::set, PlayersIdsPath("a1"), 1}, "b1"},
        StopCase{"BeforeTheFirstEntry", {Hold::Kind::transact, QueueEntryPath("amy"), 1}, "b1"},
        // The first transaction on bob's entry confirms that it waits; the second writes it.
        StopCase{"BetweenTheTwoEntries", {Hold::Kind::transact, QueueEntryPath("bob"), 2}, "a1"},
        StopCase{"BeforeReleasingTheClaims", {Hold::Kind::transact, ClaimPath("bob"), 2}, "a1"}),
    [](const ::testing::TestParamInfo<StopCase>& stop) { return std::string(stop.param.name); });

// The first stops with both entries written and its claims standing; bob plays and joins again
// before they are settled. The other saw bob's entry hold the game: it does not send it there
// again.
TEST_F(MatchmakerClaimsTest, ASettlingSendsNoPlayerBackToAGameItHadAlready) {
    auto [stalled, stopped] = PairUntilHeld(Hold{Hold::Kind::transact, ClaimPath("bob"), 2});
    ASSERT_TRUE(stalled->Holding());
    stopped->Stop(0ms);
    const auto other = StartService(devices_, "b");
    ASSERT_EQ(Read(devices_, QueueEntryPath("bob")), "a1");

    Join("bob");
    clock_.Advance(MatchmakerOptions{}.claimsSettledAfter);
    Beat("bob");
    other->Tick();
    Settle();
    EXPECT_EQ(Read(devices_, QueueEntryPath("bob")), "placeholder");
    EXPECT_EQ(Read(devices_, QueueEntryPath("amy")), "a1");
    EXPECT_EQ(Read(devices_, ClaimPath("amy")), "");
    EXPECT_EQ(Read(devices_, ClaimPath("bob")), "");
    stalled->Fail();
}

// A matchmaker only slow, not stopped: its players are written, the answer is late, and the
// other settles its claims meanwhile, removing its game. Past its lease it writes no entry, for
// an entry now would send a device to a game that is gone.
TEST_F(MatchmakerClaimsTest, APairingPastItsLeaseWritesNoEntry) {
    auto [stalled, slow] =
        PairUntilHeld(Hold{Hold::Kind::set, PlayersIdsPath("a1"), 1, /*answerOnly=*/true});
    ASSERT_TRUE(stalled->Holding());
    // amy and bob stop waiting: the other has nobody to pair them with again.
    const auto other = StartService(devices_, "b");
    clock_.Advance(MatchmakerOptions{}.claimsSettledAfter);
    other->Tick();
    Settle();
    ASSERT_EQ(Read(devices_, kGamesNode), Json()) << "the claims were not settled";

    stalled->LetGo();
    Settle();
    EXPECT_EQ(view_.SeenTooEarly(), std::vector<std::string>{});
    EXPECT_EQ(Read(devices_, QueueEntryPath("amy")), "placeholder");
    EXPECT_EQ(Read(devices_, kGamesNode), Json());
    EXPECT_EQ(slow->GamesMade() + other->GamesMade(), 0u);
}

}  // namespace
}  // namespace vorlin::matchmaker
