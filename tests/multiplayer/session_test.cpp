#include "multiplayer/session.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/prefs_store.h"
#include "settings/player_prefs_utils.h"

namespace vorlin {
namespace {

TEST(SessionTest, TheDeviceThatDealsOrAComputerGameControlsTheGame) {
    struct Case {
        bool online;
        bool dealer;
        bool controls;
    };
    for (const Case c : {Case{false, false, true}, Case{false, true, true}, Case{true, true, true},
                         Case{true, false, false}}) {
        Session::SetMPGame(c.online);
        Session::SetDealer(c.dealer);
        EXPECT_EQ(Session::IsMPGame(), c.online);
        EXPECT_EQ(Session::IsDealerInMP(), c.dealer);
        EXPECT_EQ(Session::ControlsTheGame(), c.controls)
            << "online " << c.online << ", dealer " << c.dealer;
    }
    Session::SetMPGame(false);
    Session::SetDealer(false);
}

TEST(SessionTest, MyNameIsThisInstallationsPlayerId) {
    engine::PrefsStore store;
    MPPrefs prefs(store);
    const std::string name = Session::MyName(prefs);
    EXPECT_EQ(name, prefs.GetDevicePlayerId());
    EXPECT_EQ(Session::MyName(prefs), name);
    Session::SetOpponentName("pOther");
    EXPECT_EQ(Session::OpponentName(), "pOther");
    EXPECT_NE(Session::MyName(prefs), Session::OpponentName());
    Session::SetOpponentName("");
}

}  // namespace
}  // namespace vorlin
