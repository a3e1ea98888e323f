// The service on the embedded tree, with the service's clock in the test's hands: whom it
// pairs, in which order, and what it writes when another writer gets in between.
#include "core/matchmaker.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/tree_layout.h"
#include "engine/db/embedded_tree_database.h"
#include "engine/platform/log.h"
#include "support/forwarding_tree_database.h"
#include "tree_helpers.h"
#include "virtual_clock.h"

namespace vorlin::matchmaker {
namespace {

using engine::Json;
using namespace std::chrono_literals;
using testing::Read;
using testing::VirtualClock;
using testing::Write;

// Another writer on the same tree, just before one operation of the service: the path it
// aims at and what happens instead of, or before, it.
struct Interference {
    enum class Kind {
        none,
        writeFirst,   // a write of value to path lands just before the service's transaction
        failSet,      // the service's set of path fails
        failTransact  // the service's transaction on path fails, its outcome unknown
    };
    Kind kind = Kind::none;
    std::string path;
    Json value;
};

// The embedded tree, interfered with once as the test says.
class InterferingTree final : public ::testing::db::ForwardingTreeDatabase {
  public:
    explicit InterferingTree(Interference interference)
        : ForwardingTreeDatabase(std::make_shared<engine::EmbeddedTreeDatabase>()),
          interference_(std::move(interference)) {}

    void Set(const engine::NodePath& path, Json value, engine::WriteHandlers handlers) override {
        if (Strikes(Interference::Kind::failSet, path)) {
            return tree_->Complete([handlers] {
                handlers.onFailure({engine::DatabaseErrorCode::storage, "disk full"});
            });
        }
        tree_->Set(path, std::move(value), std::move(handlers));
    }
    void Transact(const engine::NodePath& path, engine::TransactionUpdate update,
                  engine::TransactionHandlers handlers) override {
        if (Strikes(Interference::Kind::failTransact, path)) {
            return tree_->Complete([handlers] {
                handlers.onFailure({engine::DatabaseErrorCode::unavailable, "no answer"});
            });
        }
        if (Strikes(Interference::Kind::writeFirst, path))
            tree_->Set(path, interference_.value, {});
        tree_->Transact(path, std::move(update), std::move(handlers));
    }

  private:
    bool Strikes(Interference::Kind kind, const engine::NodePath& path) {
        std::lock_guard lock(mutex_);
        if (interference_.kind != kind || engine::PathText(path) != interference_.path)
            return false;
        interference_.kind = Interference::Kind::none;
        return true;
    }

    std::mutex mutex_;
    Interference interference_;
};

// The lines logged while it lives.
class LogLines {
  public:
    LogLines() {
        previous_ = engine::Log::SetSink([this](engine::LogLevel, std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    ~LogLines() { engine::Log::SetSink(previous_); }
    std::vector<std::string> Mentioning(const std::string& text) {
        std::lock_guard lock(mutex_);
        std::vector<std::string> found;
        for (const std::string& line : lines_) {
            if (line.find(text) != std::string::npos) found.push_back(line);
        }
        return found;
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    engine::Log::Sink previous_;
};

class MatchmakerTest : public ::testing::Test {
  protected:
    void Use(Interference interference) {
        database_ = engine::Database(std::make_shared<InterferingTree>(std::move(interference)));
    }

    // A service with game ids g1, g2, ... in the order it makes them.
    void StartService() {
        MatchmakerOptions options;
        options.clock = clock_.Function();
        options.newGameId = [this] { return "g" + std::to_string(++gamesMade_); };
        service_ = std::make_unique<Matchmaker>(database_, std::move(options));
        service_->Start();
        Settle();
    }
    void Settle() { database_.WaitUntilIdle(); }

    // As a device joins: its entry, then its presence.
    void Join(const std::string& player) {
        ASSERT_TRUE(Write(database_, QueueEntryPath(player), "placeholder"));
        Beat(player);
    }
    // The device's presence rewritten with a new value.
    void Beat(const std::string& player) {
        ASSERT_TRUE(Write(database_, PresencePath(player), ++beats_));
        Settle();
    }
    void Tick() {
        service_->Tick();
        Settle();
    }

    Json Entry(const std::string& player) { return Read(database_, QueueEntryPath(player)); }
    // The claims node without the released ones.
    Json ClaimsHeld() {
        Json held = Json::object();
        const Json claims = Read(database_, kClaimsNode);
        if (!claims.is_object()) return claims.is_null() ? held : claims;
        for (const auto& [player, claim] : claims.items()) {
            if (claim != "") held[player] = claim;
        }
        return held;
    }
    Json Players(const std::string& game) { return Read(database_, PlayersIdsPath(game)); }
    static Json Dealing(const std::string& dealer, const std::string& other) {
        return {{"0", dealer}, {"1", other}};
    }

    VirtualClock clock_;
    engine::Database database_{std::make_shared<engine::EmbeddedTreeDatabase>()};
    std::unique_ptr<Matchmaker> service_;
    int gamesMade_ = 0;
    int beats_ = 0;
};

TEST_F(MatchmakerTest, PairsFirstComeFirstServedAndTheFirstComeDeals) {
    LogLines log;
    StartService();
    for (const char* player : {"zed", "amy", "bob", "cat", "dan"}) {
        Join(player);
        clock_.Advance(1s);
    }
    EXPECT_EQ(Players("g1"), Dealing("zed", "amy"));
    EXPECT_EQ(Players("g2"), Dealing("bob", "cat"));
    EXPECT_EQ(Entry("zed"), "g1");
    EXPECT_EQ(Entry("amy"), "g1");
    EXPECT_EQ(Entry("bob"), "g2");
    EXPECT_EQ(Entry("cat"), "g2");
    EXPECT_EQ(Entry("dan"), "placeholder");
    EXPECT_EQ(service_->GamesMade(), 2u);
    const std::vector<std::string> lines = log.Mentioning("game g1");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("zed"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("amy"), std::string::npos) << lines[0];
}

// Ids are not unique per device: two devices of the same id are one entry, never a pair.
TEST_F(MatchmakerTest, NeverPairsAPlayerWithItself) {
    StartService();
    for (int i = 0; i < 5; ++i) {
        Join("Phone");
        clock_.Advance(1s);
        Tick();
    }
    EXPECT_EQ(Entry("Phone"), "placeholder");
    EXPECT_EQ(Read(database_, kGamesNode), Json());
}

TEST_F(MatchmakerTest, SkipsAPlayerNotHeardFromWithinTheFreshnessLimit) {
    StartService();
    Join("amy");
    clock_.Advance(31s);
    Tick();
    Join("bob");
    EXPECT_EQ(Entry("amy"), "placeholder");
    EXPECT_EQ(Entry("bob"), "placeholder");
    // Heard again: behind bob, who waited since amy went stale.
    Beat("amy");
    EXPECT_EQ(Players("g1"), Dealing("bob", "amy"));
    EXPECT_EQ(Entry("amy"), "g1");
}

// A device that stopped waiting long ago left its entry and presence behind; the presences
// found at the start are no news, but a change after it is.
TEST_F(MatchmakerTest, PairsPlayersFoundAtTheStartOnceTheirPresenceIsHeardToChange) {
    for (const char* player : {"amy", "bob", "old"}) Join(player);
    StartService();
    Tick();
    EXPECT_EQ(Read(database_, kGamesNode), Json());
    Beat("amy");
    EXPECT_EQ(Entry("amy"), "placeholder") << "bob is not heard yet";
    Beat("bob");
    EXPECT_EQ(Players("g1"), Dealing("amy", "bob"));
    Join("cat");
    clock_.Advance(10s);
    Tick();
    EXPECT_EQ(Entry("cat"), "placeholder");
    EXPECT_EQ(Entry("old"), "placeholder");
}

struct RaceCase {
    const char* name;
    Interference interference;
    // After amy, bob and cat joined, in that order, a tick, and a tick once claims left
    // standing are due to be settled.
    std::map<std::string, Json> entries;
    std::map<std::string, Json> games;  // every game left: its id -> its playersIds
};

void PrintTo(const RaceCase& race, std::ostream* out) {
    *out << race.name;
}

class MatchmakerRaceTest : public MatchmakerTest, public ::testing::WithParamInterface<RaceCase> {};

// amy and bob's game g1 meets another writer or a failure; whoever is still waiting is paired
// in g2. No claim is left, and none is read by the devices.
TEST_P(MatchmakerRaceTest, PairsEachPlayerOnceAndLeavesNoGameBehind) {
    Use(GetParam().interference);
    StartService();
    for (const char* player : {"amy", "bob", "cat"}) {
        Join(player);
        clock_.Advance(1s);
    }
    Tick();
    clock_.Advance(MatchmakerOptions{}.claimsSettledAfter);
    Tick();
    for (const auto& [player, entry] : GetParam().entries) {
        EXPECT_EQ(Entry(player), entry) << player;
    }
    Json games = Json::object();
    for (const auto& [game, players] : GetParam().games) games[game]["playersIds"] = players;
    EXPECT_EQ(Read(database_, kGamesNode), games.empty() ? Json() : games);
    EXPECT_EQ(ClaimsHeld(), Json::object());
}

const Json kPlaceholder = "placeholder";

INSTANTIATE_TEST_SUITE_P(
    Races, MatchmakerRaceTest,
    ::testing::Values(RaceCase{"TheDealerWasClaimedElsewhere",
                               {Interference::Kind::writeFirst, ClaimPath("amy"), "gOther zed"},
                               {{"amy", kPlaceholder}, {"bob", "g2"}, {"cat", "g2"}},
                               {{"g2", {{"0", "bob"}, {"1", "cat"}}}}},
                      RaceCase{"TheOtherWasClaimedElsewhere",
                               {Interference::Kind::writeFirst, ClaimPath("bob"), "gOther zed"},
                               {{"amy", "g2"}, {"bob", kPlaceholder}, {"cat", "g2"}},
                               {{"g2", {{"0", "amy"}, {"1", "cat"}}}}},
                      // Another writer than a matchmaker: the device itself, or one of old.
                      RaceCase{"TheDealersEntryWasTaken",
                               {Interference::Kind::writeFirst, QueueEntryPath("amy"), "gOther"},
                               {{"amy", "gOther"}, {"bob", "g2"}, {"cat", "g2"}},
                               {{"g2", {{"0", "bob"}, {"1", "cat"}}}}},
                      // Another matchmaker paired bob and released its claims before this one
                      // saw bob's entry change: amy is not sent to g1, and plays cat.
                      RaceCase{"TheOtherWasPairedElsewhereAndReleased",
                               {Interference::Kind::writeFirst, QueueEntryPath("bob"), "gOther"},
                               {{"amy", "g2"}, {"bob", "gOther"}, {"cat", "g2"}},
                               {{"g2", {{"0", "amy"}, {"1", "cat"}}}}},
                      // Found before any entry took g1: amy waits on and plays cat.
                      RaceCase{"TheOthersDeviceLeftAsItWasPaired",
                               {Interference::Kind::writeFirst, QueueEntryPath("bob"), Json()},
                               {{"amy", "g2"}, {"bob", Json()}, {"cat", "g2"}},
                               {{"g2", {{"0", "amy"}, {"1", "cat"}}}}},
                      RaceCase{"ThePlayersIdsWriteFailed",
                               {Interference::Kind::failSet, PlayersIdsPath("g1"), Json()},
                               {{"amy", "g2"}, {"bob", "g2"}, {"cat", kPlaceholder}},
                               {{"g2", {{"0", "amy"}, {"1", "bob"}}}}},
                      RaceCase{"TheDealersClaimHadNoAnswer",
                               {Interference::Kind::failTransact, ClaimPath("amy"), Json()},
                               {{"amy", "g2"}, {"bob", "g2"}, {"cat", kPlaceholder}},
                               {{"g2", {{"0", "amy"}, {"1", "bob"}}}}},
                      // An entry may hold the game id: the claims stand until settled, which finds
                      // whether one does.
                      RaceCase{"TheDealersEntryHadNoAnswer",
                               {Interference::Kind::failTransact, QueueEntryPath("amy"), Json()},
                               {{"amy", "g2"}, {"bob", "g2"}, {"cat", kPlaceholder}},
                               {{"g2", {{"0", "amy"}, {"1", "bob"}}}}},
                      // The first transaction on bob's entry checks that it waits: no entry
                      // holds g1 yet, so the pairing is made again.
                      RaceCase{"TheOthersEntryHadNoAnswer",
                               {Interference::Kind::failTransact, QueueEntryPath("bob"), Json()},
                               {{"amy", "g2"}, {"bob", "g2"}, {"cat", kPlaceholder}},
                               {{"g2", {{"0", "amy"}, {"1", "bob"}}}}}),
    [](const ::testing::TestParamInfo<RaceCase>& race) { return std::string(race.param.name); });

}  // namespace
}  // namespace vorlin::matchmaker
