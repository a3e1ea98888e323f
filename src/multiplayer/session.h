#pragma once

#include <mutex>
#include <string>

namespace vorlin {

class MPPrefs;

// The online game one app is in, for as long as the app lives. Written by the matchmaking
// callbacks (on the database's thread) and read by the screens on the main thread: every field
// is guarded.
class Session {
  public:
    // The preferences outlive this.
    explicit Session(MPPrefs& prefs) : prefs_(prefs) {}

    void SetMPGame(bool isMultiplayer);
    bool IsMPGame() const;
    void SetDealer(bool isDealer);
    bool IsDealerInMP() const;
    // This device's player id in the queue and the moves string: made once per installation and
    // kept in the preferences (MPPrefs::GetDevicePlayerId).
    std::string MyName();
    void SetOpponentName(const std::string& id);
    std::string OpponentName() const;

    // Not online, or this device deals: its game screen drives the shared game.
    bool ControlsTheGame() const;

  private:
    MPPrefs& prefs_;
    mutable std::mutex mutex_;
    bool isMPGame_ = false;
    bool isDealerInMP_ = false;
    std::string opponentName_;
};

}  // namespace vorlin
