// The home screen's side of the online game: joining the matchmaking queue, waiting with a way
// to cancel, and opening the game screen once the matchmaking service has paired the player.
// The database answers on its own thread; everything here runs on the main thread.
#include "engine/platform/log.h"
#include "engine/ui/element.h"
#include "multiplayer/firebase_paths.h"
#include "multiplayer/mp_manager.h"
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
    if (!FBDatabaseManager::CanUseDatabase()) {
        engine::Log::Info("TODO MP ERROR ALERT. CANNOT USE FB");
        OnOnlineFailure("the database cannot be used");
        return;
    }
    // Shown before joining, since the outcome comes later through the callbacks: OnPlayersIds and
    // OnOnlineFailure take the panel down again.
    WaitingPanelGO->SetActive(true);
    MPManager::JoinMatchmakingQueue(
        Session::MyName(),
        [post = toMainThread_, this](const std::string& gameId) {
            post([this, gameId] { OnGameIdArrived(gameId); });
        },
        [post = toMainThread_, this](const engine::DatabaseError& error) {
            // The text is copied because the posted lambda runs later, when the error behind the
            // reference may be gone.
            post([this, message = error.message] { OnOnlineFailure(message); });
        });
    KeepPresenceWhileWaiting();
}

engine::Task HomeVC::KeepPresenceWhileWaiting() {
    while (MPManager::IsWaiting()) {
        co_await WaitFor(presenceEveryMs);
        // Asked again because a pairing or a cancel may have come during the pause; otherwise one
        // more refresh would follow after the waiting had ended.
        if (MPManager::IsWaiting()) MPManager::RefreshPresence();
    }
}

void HomeVC::CancelWaiting() {
    MPManager::LeaveMatchmakingQueue();
    // A cancel can come while still queued, with no listener yet, or after the game id arrived,
    // with the listener running. Clearing it also makes an OnPlayersIds already posted return at
    // its first test.
    if (playersListener_) FBDatabaseManager::StopListeningForValueChanged(*playersListener_);
    playersListener_.reset();
    WaitingPanelGO->SetActive(false);
}

void HomeVC::OnGameIdArrived(const std::string& gameId) {
    MPPrefs::SetGameID(gameId);
    playersListener_ = FBDatabaseManager::ListenForValueChanged(
        FirebasePaths::GetPlayersIdsPath(),
        [post = toMainThread_, this](const engine::ValueChange& change) {
            // An answer without data is passed over, and the listener stays on for the next
            // change.
            if (!change.snapshot.Exists()) return;
            post([this, ids = change.snapshot.Value()] { OnPlayersIds(ids); });
        },
        [](const engine::DatabaseError& error) { engine::Log::Info(error.message); });
}

void HomeVC::OnPlayersIds(const engine::Json& ids) {
    // No listener means the wait was cancelled or an earlier answer was already used, so a late
    // one does nothing. The order of the tests matters: a key is looked into only once it is known
    // to be there.
    if (!playersListener_ || !ids.is_object() || !ids.contains("0") || !ids.contains("1") ||
        !ids["0"].is_string() || !ids["1"].is_string()) {
        return;
    }
    const std::string dealer = ids["0"].get<std::string>();
    const std::string other = ids["1"].get<std::string>();
    // Entry "0" is the dealer. With "pA" under "0", "pB" under "1" and MyName() "pB", deals is
    // false, the opponent is "pA" and the stored player id is "1".
    const bool deals = dealer == Session::MyName();
    Session::SetDealer(deals);
    Session::SetOpponentName(deals ? other : dealer);
    MPPrefs::SetPlayerID(deals ? "0" : "1");
    FBDatabaseManager::StopListeningForValueChanged(*playersListener_);
    playersListener_.reset();
    WaitingPanelGO->SetActive(false);
    LoadGameScene(true);
}

void HomeVC::OnOnlineFailure(const std::string& message) {
    // The exact reason goes to the log only; the player sees a general message.
    engine::Log::Info("online: " + message);
    MPManager::LeaveMatchmakingQueue();
    WaitingPanelGO->SetActive(false);
    Utils::ShowInfoAlert(Translations::Get(TranslationKey::onlineTitle),
                         Translations::Get(TranslationKey::onlineUnavailableMessage), *AlertPanelGO,
                         nullptr);
}

}  // namespace vorlin
