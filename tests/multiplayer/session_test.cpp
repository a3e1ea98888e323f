/*
 * Checks who controls a game and how a session names its two players. Each test builds its own
 * store, preferences and session, in that order, as each is made from the one before.
 */
#include "multiplayer/session.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/prefs_store.h"
#include "settings/player_prefs_utils.h"

namespace vorlin {
namespace {

TEST(SessionTest, TheDeviceThatDealsOrAComputerGameControlsTheGame) {
    engine::PrefsStore store;
    MPPrefs prefs(store);
    Session session(prefs);
    struct Case {
        bool online;
        bool dealer;
        bool controls;
    };
    // Only an online game without the deal gives false; against the computer the dealer flag does
    // not matter. One session runs through all the cases, so each setter must also undo the
    // earlier value.
    for (const Case c : {Case{false, false, true}, Case{false, true, true}, Case{true, true, true},
                         Case{true, false, false}}) {
        session.SetMPGame(c.online);
        session.SetDealer(c.dealer);
        EXPECT_EQ(session.IsMPGame(), c.online);
        EXPECT_EQ(session.IsDealerInMP(), c.dealer);
        EXPECT_EQ(session.ControlsTheGame(), c.controls)
            << "online " << c.online << ", dealer " << c.dealer;
    }
}

TEST(SessionTest, MyNameIsThisInstallationsPlayerId) {
    engine::PrefsStore store;
    MPPrefs prefs(store);
    Session session(prefs);
    const std::string name = session.MyName();
    EXPECT_EQ(name, prefs.GetDevicePlayerId());
    // Asking again must not make a new id.
    EXPECT_EQ(session.MyName(), name);
    session.SetOpponentName("pOther");
    EXPECT_EQ(session.OpponentName(), "pOther");
    EXPECT_NE(session.MyName(), session.OpponentName());
}

}  // namespace
}  // namespace vorlin
