// Matchmaking on a real NATS server, the device signed in as a player and the service as the
// matchmaker, each with a connection of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

#include "engine/nats/nats_tree_database.h"
#include "multiplayer/mp_manager.h"
#include "online_test_support.h"
#include "stats/fb_database_manager.h"
#include "support/nats_fixture.h"

namespace vorlin::test {
namespace {

using engine::Json;
using namespace std::chrono_literals;

// Each call to Connect builds a tree database of its own, so what one role writes reaches the
// other only through the server.
class MatchmakingOnNats : public ::testing::nats::NatsSingleNodeTest {
  protected:
    engine::Database Connect(engine::NatsRole role) {
        return engine::Database(std::make_shared<engine::NatsTreeDatabase>(
            Nats().SettingsFor<engine::NatsSettings>(role)));
    }
};

TEST_F(MatchmakingOnNats, APlayerWaitsHearsItsGameIdAndLeavesAgain) {
    // The device signs in as its player, as the app does.
    const engine::Database device(std::make_shared<engine::NatsTreeDatabase>(
        Nats().SettingsForPlayer<engine::NatsSettings>("pA")));
    const engine::Database service = Connect(engine::NatsRole::matchmaker);
    FBDatabaseManager appDatabase;
    appDatabase.reference = device.Root();
    MPManager mpManager(appDatabase);
    mpManager.SetClock(
        [] { return std::chrono::system_clock::time_point(std::chrono::seconds(kStartSeconds)); });

    std::promise<std::string> firstGameId;
    int told = 0;
    Heard heard;
    mpManager.JoinMatchmakingQueue(
        "pA",
        [&](const std::string& gameId) {
            if (told++ == 0) firstGameId.set_value(gameId);
        },
        heard.OnFailure());
    device.WaitUntilIdle();
    EXPECT_EQ(Read(service, "MULTIPLAYER/matchmaking/pA"), "placeholder");
    EXPECT_EQ(Read(service, "MULTIPLAYER/presence/pA"), kStartSeconds);

    service.Root().Child("MULTIPLAYER/matchmaking/pA").SetValue("g42");
    std::future<std::string> gameId = firstGameId.get_future();
    ASSERT_EQ(gameId.wait_for(20s), std::future_status::ready);
    EXPECT_EQ(gameId.get(), "g42") << "the placeholder coming back was told as a game id";
    EXPECT_FALSE(mpManager.IsWaiting());

    // A player may remove its own entry and presence.
    mpManager.JoinMatchmakingQueue("pA", {}, heard.OnFailure());
    device.WaitUntilIdle();
    EXPECT_EQ(Read(service, "MULTIPLAYER/matchmaking/pA"), "placeholder");
    mpManager.LeaveMatchmakingQueue();
    device.WaitUntilIdle();
    EXPECT_EQ(Read(service, "MULTIPLAYER/matchmaking/pA"), Json());
    EXPECT_EQ(Read(service, "MULTIPLAYER/presence/pA"), Json());
    EXPECT_TRUE(heard.Errors().empty()) << heard.Errors().front().message;
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace vorlin::test
