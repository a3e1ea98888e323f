// The home screen between the game id in the queue entry and the game screen: it opens only a
// game that lists this device, and a game id that leads to no game does not keep it waiting.
#include <string>

#include "engine/db/database.h"
#include "multiplayer/firebase_paths.h"
#include "multiplayer/mp_manager.h"
#include "multiplayer/session.h"
#include "shell/home_vc.h"
#include "shell_fixture.h"
#include "text/translations.h"

namespace vorlin::test {
namespace {

using engine::Json;

class HomeOnlineTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        me = Services().session.MyName();
    }
    void TearDown() override {
        Services().mpManager.LeaveMatchmakingQueue();
        Tree().WaitUntilIdle();
        Services().session.SetMPGame(false);
        Services().session.SetDealer(false);
        ShellTest::TearDown();
    }

    // The app's database, in memory.
    engine::Database Tree() { return engine::Database(Services().database); }
    // The matchmaker's writes, and what the device finds.
    void Write(const std::string& path, Json value) {
        Tree().Root().Child(path).SetValue(std::move(value));
        Tree().WaitUntilIdle();
    }
    Json At(const std::string& path) {
        Tree().WaitUntilIdle();
        Json read;
        Tree().Root().Child(path).GetValueOnce(
            [&](const engine::Snapshot& snapshot) { read = snapshot.Value(); });
        Tree().WaitUntilIdle();
        return read;
    }
    // The database answers on its own thread; the screen hears them in its next frames.
    void Settle() {
        for (int i = 0; i < 4; ++i) {
            Tree().WaitUntilIdle();
            driver.RunFrame();
        }
    }
    void JoinFromHome() {
        OpenHome();
        driver.AdvanceMs(3000);
        driver.RunInFrame([&] { Home().JoinMatchmakingQueue(); });
        Settle();
        ASSERT_EQ(At(QueueEntry()), Json(FirebasePaths::gameIDPlaceholder));
    }
    std::string QueueEntry() const { return FirebasePaths::GetQueueEntryPath(me); }
    // The matchmaker pairs the players of the game and writes its id into this device's entry.
    void GameIdArrives(const std::string& gameId, const std::string& dealer,
                       const std::string& other) {
        Write(FirebasePaths::GetPlayersIdsPath(gameId), Json{{"0", dealer}, {"1", other}});
        Write(QueueEntry(), gameId);
        Settle();
    }
    bool AlertSays(TranslationKey message) {
        return AlertShown() && AlertTitle() == Services().texts.Get(TranslationKey::onlineTitle) &&
               AlertMessage() == Services().texts.Get(message);
    }
    bool Logged(const std::string& part) const {
        for (const std::string& line : log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::string me;
};

TEST_F(HomeOnlineTest, AnotherPairsGameIsRefusedAndTheDeviceWaitsAgainThenOpensItsOwn) {
    JoinFromHome();
    GameIdArrives("g-others", "pA", "pB");
    EXPECT_TRUE(AlertSays(TranslationKey::onlineGameNotThisDevicesMessage)) << AlertMessage();
    EXPECT_TRUE(Logged("online: the game g-others is not this device's"))
        << ::testing::PrintToString(log);
    EXPECT_EQ(ScreenName(), "HomeScene");
    EXPECT_TRUE(driver.IsVisible("WaitingPanel"));
    EXPECT_TRUE(Services().mpManager.IsWaiting());
    EXPECT_EQ(At(QueueEntry()), Json(FirebasePaths::gameIDPlaceholder));
    EXPECT_TRUE(At(FirebasePaths::GetPresencePath(me)).is_number_integer());
    EXPECT_FALSE(Services().session.IsMPGame());
    // Nothing of the other game was touched.
    EXPECT_EQ(At("MULTIPLAYER/games/g-others"), (Json{{"playersIds", {{"0", "pA"}, {"1", "pB"}}}}));

    driver.Touch("AlertPanel/AlertPopup/Buttons/OKButton");
    GameIdArrives("g-mine", "pA", me);
    EXPECT_EQ(ScreenName(), "GameScene");
    EXPECT_EQ(Services().session.OpponentName(), "pA");
    EXPECT_FALSE(Services().session.IsDealerInMP());
}

TEST_F(HomeOnlineTest, AGameIdThatLeadsToNoGameEndsTheWaitWithinTenSeconds) {
    JoinFromHome();
    Write(QueueEntry(), "g-made-up");
    Settle();
    driver.AdvanceMs(HomeVC::playersIdsWaitMs - 1000);
    EXPECT_FALSE(AlertShown());
    EXPECT_TRUE(driver.IsVisible("WaitingPanel"));
    driver.AdvanceMs(1000 + 2 * engine::HeadlessDriver::kFrameMs);
    EXPECT_TRUE(AlertSays(TranslationKey::onlineGameNotFoundMessage)) << AlertMessage();
    EXPECT_TRUE(Logged("online: no game g-made-up")) << ::testing::PrintToString(log);
    EXPECT_FALSE(driver.IsVisible("WaitingPanel"));
    EXPECT_EQ(ScreenName(), "HomeScene");
    // The players that come too late open nothing.
    Write(FirebasePaths::GetPlayersIdsPath("g-made-up"), Json{{"0", me}, {"1", "pB"}});
    Settle();
    EXPECT_EQ(ScreenName(), "HomeScene");
}

}  // namespace
}  // namespace vorlin::test
