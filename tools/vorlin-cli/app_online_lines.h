#pragma once

// What an online game prints as it goes, on standard output.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "multiplayer/session.h"
#include "online_digest.h"
#include "settings/player_prefs_utils.h"

namespace vorlin {
class GameVC;
}

namespace vorlin::cli {

// One write per line: the log lines of other threads may share the file.
void PrintLine(const std::string& line);

// The players of the online game, by their ids: this device's at the bottom.
SeatIds OnlineSeatIds(Session& session);

// After every move of an online game, the line both devices must print alike; and the server
// the app is on whenever it changes.
class OnlineLines {
  public:
    // connectedServer names the online database's server the app is on now; empty offline.
    // The preferences outlive this.
    OnlineLines(MPPrefs& mpPrefs, Session& session, std::function<std::string()> connectedServer)
        : mpPrefs_(mpPrefs), session_(session), connectedServer_(std::move(connectedServer)) {}

    // After a frame, what changed since the last one. game is null off the game screen.
    void AfterFrame(const GameVC* game);

  private:
    void PrintServerChange();
    void PrintGameOnce();
    void PrintNewMove(const GameVC& game);

    MPPrefs& mpPrefs_;
    Session& session_;
    std::function<std::string()> connectedServer_;
    std::string lastServer_;
    bool onlineGameNamed_ = false;
    std::pair<std::size_t, std::size_t> lastPrintedMove_{0, 0};  // single games played, moves
};

}  // namespace vorlin::cli
