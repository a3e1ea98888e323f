// What each role may write through the tree database: a refused write fails as refused, with a
// clear error within the operation's time-out, and writes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "engine/db/database.h"
#include "engine/nats/nats_tree_database.h"
#include "support/nats_fixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Success leaves code and message empty, and a failed write carries both from its DatabaseError. A
// write that is never answered has a message but no code, so it cannot pass for a refusal.
struct Outcome {
    bool succeeded = false;
    std::optional<DatabaseErrorCode> code;
    std::string message;
};

// Turns the callback-style write into a blocking one: whichever callback runs fulfils the promise,
// and the caller waits on its future.
Outcome SetAs(const Database& database, const std::string& path, Json value) {
    // Shared with both callbacks, because after a time-out this function returns while the
    // database may still hold them; a late answer then sets a promise that still exists.
    auto done = std::make_shared<std::promise<Outcome>>();
    database.Root().Child(path).SetValue(
        std::move(value),
        [done] {
            done->set_value({true, {}, {}});
        },
        [done](const DatabaseError& error) {
            done->set_value({false, error.code, error.message});
        });
    auto outcome = done->get_future();
    // Longer than the 10 s the test grants a refusal, so one that takes 12 s still arrives with
    // its own code and fails only the time check.
    if (outcome.wait_for(20s) != std::future_status::ready) return {false, {}, "no answer"};
    return outcome.get();
}

// A player signs in as itself (player), for a game when one is named: g1 lists p1 and p2.
struct WriteCase {
    const char* name;
    NatsRole role;
    const char* path;
    bool allowed;
    // SettingsOf reads player and game for the player role alone, so the matchmaker rows leave
    // them at their defaults.
    const char* player = "p1";
    const char* game = "";
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WriteCase; without it a failing case is shown as raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class Roles : public ::testing::TestWithParam<WriteCase> {
  protected:
    // Runs once, before the first case. The matchmaker writes the list of g1, as a player is
    // refused there (see PlayerPlayersIds).
    static void SetUpTestSuite() {
        server_ = std::make_unique<testing::nats::NatsTestServer>();
        Database matchmaker(std::make_shared<NatsTreeDatabase>(
            server_->SettingsFor<NatsSettings>(NatsRole::matchmaker)));
        ASSERT_TRUE(
            SetAs(matchmaker, "MULTIPLAYER/games/g1/playersIds", Json{{"0", "p1"}, {"1", "p2"}})
                .succeeded);
    }
    static NatsSettings SettingsOf(const WriteCase& c) {
        if (c.role != NatsRole::player) return server_->SettingsFor<NatsSettings>(c.role);
        return server_->SettingsForPlayer<NatsSettings>(c.player, c.game);
    }
    // Ends the server after the last case instead of leaving it to static destruction at program
    // exit.
    static void TearDownTestSuite() { server_.reset(); }

    // Static because GoogleTest builds a new Roles object for each case, while the cases share
    // this server.
    static std::unique_ptr<testing::nats::NatsTestServer> server_;
};

std::unique_ptr<testing::nats::NatsTestServer> Roles::server_;

TEST_P(Roles, WriteOnlyWhereTheRoleMay) {
    const WriteCase& c = GetParam();
    Database writer(std::make_shared<NatsTreeDatabase>(SettingsOf(c)));
    // The result is read back as the operator, so the check does not depend on what the writing
    // role may read.
    Database operatorView(std::make_shared<NatsTreeDatabase>(
        server_->SettingsFor<NatsSettings>(NatsRole::operator_)));
    const auto started = std::chrono::steady_clock::now();
    // Each case writes its own name: the cases share one server, and some paths.
    const Outcome outcome = SetAs(writer, c.path, c.name);
    EXPECT_EQ(outcome.succeeded, c.allowed) << outcome.message;
    if (!c.allowed) {
        // An empty optional equals no code, so an unanswered write fails here too.
        EXPECT_EQ(outcome.code, DatabaseErrorCode::permission) << outcome.message;
        EXPECT_NE(outcome.message.find("not permitted"), std::string::npos) << outcome.message;
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << "no silent hang";
    }
    std::promise<Json> read;
    operatorView.Root().Child(c.path).GetValueOnce(
        [&](const Snapshot& snapshot) { read.set_value(snapshot.Value()); },
        [&](const DatabaseError& error) { read.set_value("failed: " + error.message); });
    // Waits without a limit: the callbacks hold the local promise by reference and must not run
    // after the test has returned.
    const Json stored = read.get_future().get();
    if (c.allowed) {
        EXPECT_EQ(stored, Json(c.name));
    } else {
        // Compared with the case's own name, not with null, since a refused path may already hold
        // something: playersIds/0 holds "p1" from the set-up.
        EXPECT_NE(stored, Json(c.name));
    }
}

// The generator at the end makes each name part of the test's name, so names must be unique and
// hold only letters, digits and underscores. The same moves path is allowed to p2 signed in for g1
// and refused to p1 signed in for no game.
INSTANTIATE_TEST_SUITE_P(
    Cases, Roles,
    ::testing::Values(
        WriteCase{"PlayerQueueEntry", NatsRole::player, "MULTIPLAYER/matchmaking/p1", true},
        WriteCase{"PlayerPresence", NatsRole::player, "MULTIPLAYER/presence/p1", true},
        WriteCase{"PlayerOthersQueueEntry", NatsRole::player, "MULTIPLAYER/matchmaking/p2", false},
        WriteCase{"PlayerDeckOfItsGame", NatsRole::player, "MULTIPLAYER/games/g1/deck", true, "p1",
                  "g1"},
        WriteCase{"PlayerMovesOfItsGame", NatsRole::player, "MULTIPLAYER/games/g1/moves", true,
                  "p2", "g1"},
        WriteCase{"PlayerMovesWithoutSigningInForTheGame", NatsRole::player,
                  "MULTIPLAYER/games/g1/moves", false},
        WriteCase{"PlayerMovesOfAnotherGame", NatsRole::player, "MULTIPLAYER/games/g2/moves", false,
                  "p1", "g1"},
        WriteCase{"PlayerStatistics", NatsRole::player, "Android/1_0_0/GAMES/STARTED/REGULAR",
                  true},
        WriteCase{"PlayerPlayersIds", NatsRole::player, "MULTIPLAYER/games/g1/playersIds/0", false,
                  "p1", "g1"},
        WriteCase{"PlayerElsewhere", NatsRole::player, "MULTIPLAYER/other", false},
        WriteCase{"MatchmakerPlayersIds", NatsRole::matchmaker, "MULTIPLAYER/games/g3/playersIds/0",
                  true},
        WriteCase{"MatchmakerQueueEntry", NatsRole::matchmaker, "MULTIPLAYER/matchmaking/p2",
                  true}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine
