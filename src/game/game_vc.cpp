// The game screen's lifecycle, its frame update, and the ways a match is taken over or left.
#include "game/game_vc.h"

#include "engine/screen/screen.h"
#include "engine/ui/element.h"
#include "engine/ui/scene.h"
#include "saves/saved_game_store.h"
#include "shell/utils.h"
#include "text/translations.h"

namespace vorlin {

GameVC::GameVC(engine::Screen& screen, AppServices& services)
    : MenuPanelGO(&screen.GetScene().Require("MenuPanel")),
      RestartButtonGO(&screen.GetScene().Require("MenuPanel/Menu/RestartButton")),
      HomeButtonGO(&screen.GetScene().Require("MenuPanel/Menu/HomeButton")),
      GameTypeButtonGO(&screen.GetScene().Require("GameTypeButton")),
      RewardButtonGO(&screen.GetScene().Require("RewardButton")),
      ExitPanelGO(&screen.GetScene().Require("ExitPanel")),
      ExitToHomeButtonGO(&screen.GetScene().Require("ExitPanel/ExitToHomeButton")),
      CloseAppButtonGO(&screen.GetScene().Require("ExitPanel/CloseAppButton")),
      CancelExitButtonGO(&screen.GetScene().Require("ExitPanel/CancelExitButton")),
      AlertPanelGO(&screen.GetScene().Require("AlertPanel")),
      ScrollableTextPanelGO(&screen.GetScene().Require("ScrollableTextPanel")),
      StatisticsPanelGO(&screen.GetScene().Require("StatisticsPanel")),
      MoveDescriptionTextGO(&screen.GetScene().Require("MoveDescriptionText")),
      screen_(screen),
      services_(services),
      board_(
          screen.GetScene(), services.prefs,
          [this](const Card& card) { OnPlayerCardClicked(card); },
          [this](const Card& card) { OnTableCardClicked(card); }),
      animations_(screen, board_),
      view_(board_, animations_),
      endPopup_(screen.GetScene(), services.texts),
      statusLine_(*MoveDescriptionTextGO, services.texts),
      ads_(screen, *AlertPanelGO, services),
      flow_(std::make_unique<engine::CancellationSource>(cancellationTokenSource.Token())),
      handCardTouches_(screen.GetScheduler()) {}

GameVC::~GameVC() = default;

void GameVC::OnCreated() {
    sounds_ = Sounds::InitSounds(services_.prefs);
}

void GameVC::OnStarted() {
    SetUpOnlineGame();
    ads_.RequestInterstitial();
    ads_.RequestRewardedAd();
    SetActions();
    SetLabels();
    // The home screen may have chosen to continue the saved game; online there is none.
    if (services_.continueRequest.Take() && !IsOnlineGame()) {
        if (std::optional<SavedGame> saved = CurrentSavedGame(services_.store).Load()) {
            ContinueGame(std::move(*saved));
            return;
        }
    }
    InitNewVorlinGame();
}

void GameVC::OnUpdate() {
    // At most one branch per frame: a pending advertising event wins over the back key.
    const Advertising::FrameEvent event = ads_.HandleAdvertisingEvents();
    if (event.interstitialOver == InterstitialAdReason::newSingleGame) {
        InitNewSingleGame();
    } else if (event.interstitialOver == InterstitialAdReason::newVorlinGame) {
        // The new game starts on a freshly loaded screen.
        LeaveScreenFor("GameScene");
    }
    if (event.handled) return;
    // The key first: it is a plain flag, the platform is asked only when it went down.
    if (Utils::IsBackButton() && Utils::IsAndroid()) ExitPanelGO->SetActive(true);
}

void GameVC::ReplaceMatch(Match match) {
    match_ = std::move(match);
    view_.Redraw(match_, opponentChosenCardIndex);
}

void GameVC::PlayFrom(Match match) {
    TakeOverMatch(std::move(match));
    PlayOnFromTheMatch();
}

void GameVC::TakeOverMatch(Match match) {
    StartFlow();
    isChoosingCardEnabled = false;
    isDealingCards = false;
    opponentChosenCardIndex.reset();
    ReplaceMatch(std::move(match));
}

void GameVC::AbandonGame() {
    cancellationTokenSource.Cancel();
    isChoosingCardEnabled = false;
}

void GameVC::LeaveScreenFor(const std::string& sceneName) {
    if (onlineSeat_) onlineSeat_->Leave();
    AbandonGame();
    ads_.ReportPendingError();
    screen_.LoadScreen(sceneName);
}

void GameVC::ShowEndPopup(bool hasWinner) {
    // While the popup is shown the match waits: nothing of it is pending, touches on cards are
    // ignored.
    flow_->Cancel();
    isChoosingCardEnabled = false;
    CloseAllPopups();
    EndPopupActions actions;
    // A decided game is followed at once by the next, on this screen and without an ad.
    actions.newGame = [this] {
        endPopup_.Hide();
        InitNewVorlinGame();
    };
    // Online, the next deck and the next game need no advertisement, and leaving is the menu's.
    if (IsOnlineGame()) {
        actions.newDeck = [this] {
            endPopup_.Hide();
            InitNewSingleGame();
        };
        endPopup_.Show(match_, hasWinner, hasWinner && match_.UserHasLost(), actions);
        return;
    }
    actions.restartGame = [this] {
        Utils::ShowYesNoAlert(services_.texts, services_.texts.Get(TranslationKey::newGameTitle),
                              services_.texts.Get(TranslationKey::newGameLongMessage),
                              *AlertPanelGO, nullptr, [this] {
                                  endPopup_.Hide();
                                  StartNewGameAfterInterstitial();
                              });
    };
    actions.newDeck = [this] {
        endPopup_.Hide();
        if (ads_.IsTimeToShowInterstitial(match_.SingleGamesPlayed())) {
            ads_.ShowInterstitial(InterstitialAdReason::newSingleGame);
        } else {
            InitNewSingleGame();
        }
    };
    endPopup_.Show(match_, hasWinner, hasWinner && match_.UserHasLost(), actions);
}

void GameVC::StartNewGameAfterInterstitial() {
    AbandonGame();
    // Confirmed: the game left is not offered again, even if the app ends during the ad.
    RemoveSavedGame();
    ads_.ShowInterstitial(InterstitialAdReason::newVorlinGame);
}

}  // namespace vorlin
