#include "shell/home_vc.h"

#include <optional>

#include "engine/ads/ads.h"
#include "engine/screen/element_tweens.h"
#include "engine/screen/screen.h"
#include "engine/ui/element.h"
#include "engine/ui/scene.h"
#include "multiplayer/session.h"
#include "saves/saved_game_store.h"
#include "settings/app_settings.h"
#include "settings/player_prefs_utils.h"
#include "shell/deck_colours.h"
#include "shell/screen_sounds.h"
#include "shell/sounds.h"
#include "shell/unsaved_progress_notice.h"
#include "shell/utils.h"
#include "stats/fb_database_manager.h"
#include "text/translations.h"

namespace vorlin {

HomeVC::EntryTargets HomeVC::GetEntryTargets(float titleHeight, float buttonHeight,
                                             int screenHeight) {
    const int middle = screenHeight / 2;
    // With a title 100 high, buttons 60 high and a screen of 600, middle is 300: the title goes to
    // 400 and the buttons to 300 - (50 + 120 / 3) = 210.
    return {titleHeight + static_cast<float>(middle),
            static_cast<float>(middle) - (titleHeight * 0.5f + (buttonHeight + buttonHeight) / 3)};
}

HomeVC::HomeVC(engine::Screen& screen, AppServices& services)
    : screen_(screen), services_(services), sounds_(services.prefs, services.audio) {
    engine::Scene& scene = screen.GetScene();
    TitleGO = &scene.Require("Title");
    RegularGameButtonGO = &scene.Require("RegularGameButton");
    ReverseGameButtonGO = &scene.Require("ReverseGameButton");
    EnglishButtonGO = &scene.Require("LanguageButtons/EnglishButton");
    SerbianButtonGO = &scene.Require("LanguageButtons/SerbianButton");
    MultiplayerButtonGO = &scene.Require("MultiplayerButton");
    ContinueButtonGO = &scene.Require("ContinueButton");
    AlertPanelGO = &scene.Require("AlertPanel");
    WaitingPanelGO = &scene.Require("WaitingPanel");
    toMainThread_ = screen.PosterToMainThread();
}

void HomeVC::OnStarted() {
    InitAds();
    InitFirebase();
    InitUI();
}

void HomeVC::OnUpdate() {
    // The key first: it is a plain flag, the platform is asked only when it went down.
    if (Utils::IsBackButton() && Utils::IsAndroid()) {
        Utils::CloseAndroidApp();
        return;
    }
    if (entryScreenSize_ && screen_.GetScene().ScreenSize() != *entryScreenSize_) {
        LandEntryForNewShape();
    }
    // Not in the frame that leaves the screen: the notice would go with it unread.
    if (!loadGameScene)
        UnsavedProgressNotice::ShowIfDue(screen_.GetScene(), *AlertPanelGO, services_.texts,
                                         sounds_);
    if (loadGameScene) {
        loadGameScene = false;
        cancellationTokenSource.Cancel();
        ScreenSounds::OnPress(sounds_);
        screen_.LoadScreen("GameScene");
    }
}

void HomeVC::InitAds() {
    // The result is ignored: ads load and show whether or not the set-up has finished.
    engine::Ads::Initialize([] {});
}

void HomeVC::InitFirebase() {
    services_.fbDatabaseManager.InitFirebase(engine::Database(services_.database));
}

void HomeVC::InitUI() {
    // The cards on the title show the deck the player chose.
    DeckColours::Show(screen_.GetScene().Root(), services_.prefs.UsesFourColourDeck());
    SetLabels();
    SetLanguageActions();
    SetComputerGameAction();
    SetContinueGameAction();
    // The online game is offered where a server for it is configured.
    if (services_.settings.onlineDatabase) SetMultiplayerGameAction();
    AnimateUI();
}

void HomeVC::SetLabels() {
    Utils::SetButtonText(services_.texts.Get(TranslationKey::title), *TitleGO);
    Utils::SetButtonText(services_.texts.Get(TranslationKey::regular), *RegularGameButtonGO);
    Utils::SetButtonText(services_.texts.Get(TranslationKey::reverse), *ReverseGameButtonGO);
    Utils::SetButtonText(services_.texts.GetUpperCase(TranslationKey::onlineGame),
                         *MultiplayerButtonGO);
    Utils::SetButtonText(services_.texts.GetUpperCase(TranslationKey::continueGame),
                         *ContinueButtonGO);
    Utils::SetButtonText(services_.texts.Get(TranslationKey::lookingForOpponent),
                         WaitingPanelGO->Require("Box/Message"));
    Utils::SetButtonText(services_.texts.GetUpperCase(TranslationKey::exitCancel),
                         WaitingPanelGO->Require("Box/CancelButton"));
    ShowChosenLanguage();
}

void HomeVC::SetLanguageActions() {
    Utils::SetOnClickAction(sounds_, *EnglishButtonGO, [this] { SetLanguage(Language::english); });
    Utils::SetOnClickAction(sounds_, *SerbianButtonGO, [this] { SetLanguage(Language::serbian); });
}

void HomeVC::SetComputerGameAction() {
    Utils::SetOnClickAction(sounds_, *RegularGameButtonGO,
                            [this] { StartNewGame(GameType::regular); });
    Utils::SetOnClickAction(sounds_, *ReverseGameButtonGO,
                            [this] { StartNewGame(GameType::reverse); });
}

// A new game removes the saved one, so the player is asked first.
void HomeVC::StartNewGame(GameType variant) {
    const auto start = [this, variant] {
        services_.prefs.SetGameType(variant);
        LoadGameScene(false);
    };
    if (!hasSavedGame_) {
        start();
        return;
    }
    Utils::ShowYesNoAlert(sounds_, services_.texts,
                          services_.texts.Get(TranslationKey::newGameTitle),
                          services_.texts.Get(TranslationKey::savedGameReplaceMessage),
                          *AlertPanelGO, nullptr, start);
}

void HomeVC::SetContinueGameAction() {
    // A save that cannot be read is set aside here, and the home screen offers only new games.
    if (!CurrentSavedGame(services_.store).Load()) return;
    hasSavedGame_ = true;
    Utils::SetOnClickAction(sounds_, *ContinueButtonGO, [this] {
        services_.continueRequest.Request();
        LoadGameScene(false);
    });
}

void HomeVC::SetLanguage(Language language) {
    services_.prefs.SetLanguage(language);
    SetLabels();
}

void HomeVC::ShowChosenLanguage() {
    const Language language = services_.prefs.GetLanguage();
    EnglishButtonGO->Require(kChosenMark).SetActive(language == Language::english);
    SerbianButtonGO->Require(kChosenMark).SetActive(language == Language::serbian);
}

void HomeVC::LoadGameScene(bool isMultiplayer) {
    services_.session.SetMPGame(isMultiplayer);
    // The next frame update opens the game screen, so the touch's own sound plays first.
    loadGameScene = true;
}

engine::Task HomeVC::AnimateUI() {
    entryScreenSize_ = screen_.GetScene().ScreenSize();
    const EntryTargets targets = EntryTargetsNow();
    engine::MoveTo(screen_, *TitleGO, std::nullopt, targets.titleY, titleMoveDelayMs, entryMoveMs,
                   engine::Easing::elasticOut);
    engine::MoveTo(screen_, *RegularGameButtonGO, std::nullopt, targets.buttonsY,
                   buttonsMoveDelayMs, entryMoveMs, engine::Easing::elasticOut);
    engine::MoveTo(screen_, *ReverseGameButtonGO, std::nullopt, targets.buttonsY,
                   buttonsMoveDelayMs, entryMoveMs, engine::Easing::elasticOut);

    co_await WaitFor(titleMoveDelayMs);
    ScreenSounds::OnEntrySweep(sounds_);
    co_await WaitFor(buttonsMoveDelayMs - titleMoveDelayMs);
    ScreenSounds::OnEntrySweep(sounds_);
    // The title and the variant buttons fly through its place: it shows once they are in theirs.
    co_await WaitFor(entryMoveMs);
    entryScreenSize_.reset();
    if (hasSavedGame_) ContinueButtonGO->SetActive(true);
}

HomeVC::EntryTargets HomeVC::EntryTargetsNow() const {
    // Measured afresh at each call, so LandEntryForNewShape gets targets for the new screen. The
    // reverse button's height stands for both variant buttons.
    return GetEntryTargets(Utils::GetPxHeight(*TitleGO), Utils::GetPxHeight(*ReverseGameButtonGO),
                           static_cast<int>(screen_.GetScene().ScreenSize().y));
}

// Puts the elements straight at their targets when the screen changes shape during the entry.
// AnimateUI goes on waiting meanwhile, so its sounds and the Continue button still come at their
// times.
void HomeVC::LandEntryForNewShape() {
    entryScreenSize_.reset();
    // The entry's three moves are the only tweens of the home screen.
    screen_.Tweens().CancelAll();
    // Worked out and applied after the moves are cancelled, since a running move would overwrite
    // the new position with one for the old shape.
    const EntryTargets targets = EntryTargetsNow();
    const auto land = [](engine::Element& element, float y) {
        element.SetScreenPosition({element.GetScreenPosition().x, y});
    };
    land(*TitleGO, targets.titleY);
    land(*RegularGameButtonGO, targets.buttonsY);
    land(*ReverseGameButtonGO, targets.buttonsY);
}

engine::WaitAwaitable HomeVC::WaitFor(int ms) {
    // The waits share one token source, so the single Cancel in OnUpdate reaches them together.
    return engine::WaitFor(screen_.GetScheduler(), cancellationTokenSource, ms);
}

}  // namespace vorlin
