#include "multiplayer/session.h"

#include "settings/player_prefs_utils.h"

namespace vorlin {

namespace {
struct SessionState {
    std::mutex mutex;
    bool isMPGame = false;
    bool isDealerInMP = false;
    std::string opponentName;
};

SessionState& State() {
    static SessionState state;
    return state;
}
}  // namespace

void Session::SetMPGame(bool isMultiplayer) {
    std::lock_guard lock(State().mutex);
    State().isMPGame = isMultiplayer;
}

bool Session::IsMPGame() {
    std::lock_guard lock(State().mutex);
    return State().isMPGame;
}

void Session::SetDealer(bool isDealer) {
    std::lock_guard lock(State().mutex);
    State().isDealerInMP = isDealer;
}

bool Session::IsDealerInMP() {
    std::lock_guard lock(State().mutex);
    return State().isDealerInMP;
}

std::string Session::MyName(MPPrefs& prefs) {
    return prefs.GetDevicePlayerId();
}

void Session::SetOpponentName(const std::string& id) {
    std::lock_guard lock(State().mutex);
    State().opponentName = id;
}

std::string Session::OpponentName() {
    std::lock_guard lock(State().mutex);
    return State().opponentName;
}

bool Session::ControlsTheGame() {
    std::lock_guard lock(State().mutex);
    return !State().isMPGame || State().isDealerInMP;
}

}  // namespace vorlin
