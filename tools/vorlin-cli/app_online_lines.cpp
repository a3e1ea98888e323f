/*
 * Reports an online game by comparing the state after each frame with what was last printed, so a
 * state that lasts many frames gives one line. The server is looked at before the game, and so is
 * reported off the game screen too.
 */
#include "app_online_lines.h"

#include <iostream>

#include "game/game_vc.h"
#include "multiplayer/session.h"
#include "settings/player_prefs_utils.h"

namespace vorlin::cli {

void PrintLine(const std::string& line) {
    std::cout << (line + "\n") << std::flush;
}

SeatIds OnlineSeatIds(Session& session) {
    return {session.MyName(), session.OpponentName()};
}

void OnlineLines::AfterFrame(const GameVC* game) {
    PrintServerChange();
    if (game == nullptr || !game->IsOnlineGame()) return;
    PrintGameOnce();
    PrintNewMove(*game);
}

void OnlineLines::PrintServerChange() {
    if (!connectedServer_) return;
    const std::string server = connectedServer_();
    // An empty name leaves the last one remembered: going from A to none and back to A prints
    // nothing new.
    if (!server.empty() && server != lastServer_) {
        lastServer_ = server;
        PrintLine("server " + server);
    }
}

void OnlineLines::PrintGameOnce() {
    if (onlineGameNamed_) return;
    onlineGameNamed_ = true;
    PrintLine("online game " + mpPrefs_.GetGameID() + " me " + session_.MyName() + " opponent " +
              session_.OpponentName() + (session_.IsDealerInMP() ? " dealing" : ""));
}

void OnlineLines::PrintNewMove(const GameVC& game) {
    const Match& match = game.GetMatch();
    // The pair tells moves apart where the count alone would not: (0, 1) and (1, 1) differ.
    const auto at = std::make_pair(match.SingleGamesPlayed(), match.GetMoves().size());
    if (match.GetMoves().empty() || at == lastPrintedMove_) return;
    lastPrintedMove_ = at;
    PrintLine(MoveDigest(match, OnlineSeatIds(session_)));
}

}  // namespace vorlin::cli
