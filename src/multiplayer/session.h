#pragma once

#include <atomic>
#include <mutex>
#include <string>

namespace vorlin {

class MPPrefs;

// The online game the device is in, for the life of the process. Written by the matchmaking
// callbacks (on the database's thread) and read by the screens on the main thread: every field
// is guarded.
struct Session {
    static void SetMPGame(bool isMultiplayer);
    static bool IsMPGame();
    static void SetDealer(bool isDealer);
    static bool IsDealerInMP();
    // This device's player id in the queue and the moves string: made once per installation and
    // kept in the preferences (MPPrefs::GetDevicePlayerId).
    static std::string MyName(MPPrefs& prefs);
    static void SetOpponentName(const std::string& id);
    static std::string OpponentName();

    // Not online, or this device deals: its game screen drives the shared game.
    static bool ControlsTheGame();
};

}  // namespace vorlin
