// The home screen's side of the online game: joining the matchmaking queue, waiting with a way
// to cancel, and opening the game screen once the matchmaking service has paired the player and
// the game lists this device.
// The database answers on its own thread; everything here runs on the main thread.
#include <optional>
#include <string>

#include "engine/platform/log.h"
#include "engine/ui/element.h"
#include "multiplayer/firebase_paths.h"
#include "multiplayer/mp_manager.h"
#include "multiplayer/pairing.h"
#include "multiplayer/session.h"
#include "settings/player_prefs_utils.h"
#include "shell/home_vc.h"
#include "shell/utils.h"
#include "text/translations.h"

namespace vorlin {

void HomeVC::SetMultiplayerGameAction() {
    MultiplayerButtonGO->SetActive(true);
    Utils::SetOnClickAction(*MultiplayerButtonGO, [this] { JoinMatchmakingQueue(); });
    Utils::SetOnClickAction(WaitingPanelGO->Require("Box/CancelButton"),
                            [this] { CancelWaiting(); });
}

void HomeVC::JoinMatchmakingQueue() {
    if (!services_.fbDatabaseManager.CanUseDatabase()) {
        engine::Log::Info("TODO MP ERROR ALERT. CANNOT USE FB");
        OnOnlineFailure("the database cannot be used");
        return;
    }
    WaitingPanelGO->SetActive(true);
    services_.mpManager.JoinMatchmakingQueue(
        services_.session.MyName(),
        [post = toMainThread_, this](const std::string& gameId) {
            post([this, gameId] { OnGameIdArrived(gameId); });
        },
        [post = toMainThread_, this](const engine::DatabaseError& error) {
            post([this, message = error.message] { OnOnlineFailure(message); });
        });
    KeepPresenceWhileWaiting(++joins_);
}

// One loop per join: a join made again soon after a game id ends the one before.
engine::Task HomeVC::KeepPresenceWhileWaiting(std::uint64_t join) {
    while (join == joins_ && services_.mpManager.IsWaiting()) {
        co_await WaitFor(presenceEveryMs);
        if (join == joins_ && services_.mpManager.IsWaiting())
            services_.mpManager.RefreshPresence();
    }
}

void HomeVC::CancelWaiting() {
    services_.mpManager.LeaveMatchmakingQueue();
    StopListeningForPlayers();
    WaitingPanelGO->SetActive(false);
}

// The device opens the game only once its players list it. Every player may read who plays a
// game; only a game that lists it lets it sign in for its deck and moves.
void HomeVC::OnGameIdArrived(const std::string& gameId) {
    if (!services_.fbDatabaseManager.reference) {
        OnOnlineFailure("the database is not open");
        return;
    }
    StopListeningForPlayers();
    awaitedGameId_ = gameId;
    playersListener_ = FBDatabaseManager::ListenForValueChanged(
        services_.fbDatabaseManager.reference->Child(FirebasePaths::GetPlayersIdsPath(gameId)),
        [post = toMainThread_, this, gameId](const engine::ValueChange& change) {
            if (!change.snapshot.Exists()) return;
            post([this, gameId, ids = change.snapshot.Value()] { OnPlayersIds(gameId, ids); });
        },
        [](const engine::DatabaseError& error) { engine::Log::Info(error.message); });
    GiveUpOnTheGameAfterAWhile(gameId, ++playersWaits_);
}

void HomeVC::OnPlayersIds(const std::string& gameId, const engine::Json& ids) {
    if (!playersListener_ || gameId != awaitedGameId_) return;
    const PairingReading reading = ReadPairing(ids, services_.session.MyName());
    if (reading.refusal) {
        RefuseTheGame(gameId, *reading.refusal);
        return;
    }
    if (!reading.pairing) return;
    const Pairing& pairing = *reading.pairing;
    services_.mpPrefs.SetGameID(gameId);
    services_.session.SetDealer(pairing.deals);
    services_.session.SetOpponentName(pairing.opponentId);
    services_.mpPrefs.SetPlayerID(pairing.deals ? "0" : "1");
    StopListeningForPlayers();
    WaitingPanelGO->SetActive(false);
    LoadGameScene(true);
}

// Someone else's game: the device says so and waits for a game of its own.
void HomeVC::RefuseTheGame(const std::string& gameId, const std::string& reason) {
    engine::Log::Error("online: the game " + gameId + " is not this device's: " + reason);
    StopListeningForPlayers();
    Utils::ShowInfoAlert(services_.texts, services_.texts.Get(TranslationKey::onlineTitle),
                         services_.texts.Get(TranslationKey::onlineGameNotThisDevicesMessage),
                         *AlertPanelGO, nullptr);
    JoinMatchmakingQueue();
}

// A game id that leads to no game would keep the player waiting for ever.
engine::Task HomeVC::GiveUpOnTheGameAfterAWhile(std::string gameId, std::uint64_t wait) {
    co_await WaitFor(playersIdsWaitMs);
    if (wait != playersWaits_ || !playersListener_) co_return;
    engine::Log::Error("online: no game " + gameId + ": its players did not appear within " +
                       std::to_string(playersIdsWaitMs / 1000) + " s");
    EndWaiting(TranslationKey::onlineGameNotFoundMessage);
}

void HomeVC::StopListeningForPlayers() {
    if (playersListener_) FBDatabaseManager::StopListeningForValueChanged(*playersListener_);
    playersListener_.reset();
    awaitedGameId_.clear();
}

void HomeVC::OnOnlineFailure(const std::string& message) {
    engine::Log::Info("online: " + message);
    EndWaiting(TranslationKey::onlineUnavailableMessage);
}

void HomeVC::EndWaiting(TranslationKey message) {
    services_.mpManager.LeaveMatchmakingQueue();
    StopListeningForPlayers();
    WaitingPanelGO->SetActive(false);
    Utils::ShowInfoAlert(services_.texts, services_.texts.Get(TranslationKey::onlineTitle),
                         services_.texts.Get(message), *AlertPanelGO, nullptr);
}

}  // namespace vorlin
