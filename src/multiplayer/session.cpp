/*
 * Holds the online game's state behind one mutex; each call locks it for itself alone, so values
 * read by two calls may come from different moments.
 */
#include "multiplayer/session.h"

#include "settings/player_prefs_utils.h"

namespace vorlin {

void Session::SetMPGame(bool isMultiplayer) {
    std::lock_guard lock(mutex_);
    isMPGame_ = isMultiplayer;
}

bool Session::IsMPGame() const {
    std::lock_guard lock(mutex_);
    return isMPGame_;
}

void Session::SetDealer(bool isDealer) {
    std::lock_guard lock(mutex_);
    isDealerInMP_ = isDealer;
}

bool Session::IsDealerInMP() const {
    std::lock_guard lock(mutex_);
    return isDealerInMP_;
}

// Takes no lock: it touches only the preferences, none of the fields mutex_ guards.
std::string Session::MyName() {
    return prefs_.GetDevicePlayerId();
}

void Session::SetOpponentName(const std::string& id) {
    std::lock_guard lock(mutex_);
    opponentName_ = id;
}

std::string Session::OpponentName() const {
    std::lock_guard lock(mutex_);
    return opponentName_;
}

// Reads both flags under one lock. It must not call IsMPGame or IsDealerInMP while holding it, as
// mutex_ is not recursive.
bool Session::ControlsTheGame() const {
    std::lock_guard lock(mutex_);
    return !isMPGame_ || isDealerInMP_;
}

}  // namespace vorlin
