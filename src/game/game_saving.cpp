// The running game is saved at each point where nothing is half done, and a saved game is
// taken over where it was left: after the app was closed or killed, the home screen offers it.
#include <filesystem>
#include <system_error>

#include "engine/platform/log.h"
#include "game/game_vc.h"
#include "match/match_json.h"
#include "saves/saved_game_store.h"
#include "settings/player_prefs_utils.h"

namespace vorlin {

void GameVC::SaveGame(SavePoint point) {
    if (IsOnlineGame()) return;
    // Preferences held in memory keep no save: the match is not even copied for one.
    const SavedGameStore store = CurrentSavedGame(services_.store);
    if (store.File().empty()) return;
    store.Save({match_, point, strength_, speed_});
}

void GameVC::RemoveSavedGame() {
    if (!IsOnlineGame()) CurrentSavedGame(services_.store).Remove();
}

bool GameVC::HasSavedGame() const {
    if (IsOnlineGame()) return false;
    const SavedGameStore store = CurrentSavedGame(services_.store);
    std::error_code error;
    return !store.File().empty() && std::filesystem::is_regular_file(store.File(), error);
}

void GameVC::ContinueGame(SavedGame saved) {
    // The game was started before: its start spent the ad-free game and was counted then.
    strength_ = saved.strength;
    speed_ = saved.speed;
    animations_.SetSpeed(speed_);
    // The variant shown and offered for switching is the game's own.
    services_.prefs.SetGameType(saved.match.GetVariant());
    SetGameTypeUI(saved.match.GetVariant());
    TakeOverMatch(std::move(saved.match));
    // The line tells a tester exactly what the screen took over.
    engine::Log::Info("saved game: continuing " +
                      SavedGameToJson({match_, saved.point, strength_, speed_}).dump());
    view_.Show(match_event::GameContinued{}, match_);
    if (saved.point == SavePoint::counted) {
        InitNewSingleGame();
        return;
    }
    PlayOnFromTheSave(saved.point);
}

// The flow from a save point to the turn loop, the way the uninterrupted flow went on.
engine::Task GameVC::PlayOnFromTheSave(SavePoint point) {
    if (point == SavePoint::dealt) {
        SetPlayerOnMove(match_.GetPlayerOnMoveTurn());
    } else if (!match_.AreHandCardsUsed()) {
        SetPlayerOnMove(match_.NextPlayerOnTurn());
    } else if (match_.GetDeck().empty()) {
        co_await EndSingleGame();
        co_return;
    } else {
        co_await DealPlayerCards(false);
    }
    co_await PlayDeck();
}

}  // namespace vorlin
