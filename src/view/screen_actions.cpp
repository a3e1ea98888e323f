// The fixed controls of the game screen: labels, the variant switch, the menu's new-game and
// home items, the exit panel.
#include "engine/ui/element.h"
#include "game/game_vc.h"
#include "game/go_names.h"
#include "settings/player_prefs_utils.h"
#include "shell/utils.h"
#include "text/translations.h"

namespace vorlin {

namespace {
std::string Text(TranslationKey key) {
    return Translations::Get(key);
}
}  // namespace

// Each call wires one control, and the handlers below capture `this`, so this GameVC has to
// outlive the elements that hold them.
void GameVC::SetActions() {
    SetExitPanelActions();
    SetGameTypeButtonAction();
    SetRewardButtonAction();
    SetRestartButtonAction();
    SetHomeButtonAction();
    SetDeckButtonAction();
    SetMyTakenCardsAction();
    SetOpponentTakenCardsAction();
}

void GameVC::SetLabels() {
    Utils::SetButtonText(Text(TranslationKey::exitToHome), *ExitToHomeButtonGO);
    Utils::SetButtonText(Text(TranslationKey::exitToCloseApp), *CloseAppButtonGO);
    Utils::SetButtonText(Text(TranslationKey::exitCancel), *CancelExitButtonGO);
    Utils::SetButtonText(Translations::GetUpperCase(TranslationKey::deck),
                         DeckGO->Require(GONames::deckLabel));
    // The title is looked up by a slash-separated path from the menu panel, so renaming any level
    // of that path breaks the lookup.
    Utils::SetButtonText(
        Text(TranslationKey::menuTitle),
        MenuPanelGO->Require(GONames::menuList + "/" + GONames::menuTitleContainer + "/" +
                             GONames::menuTitle));
    Utils::SetButtonText(Translations::GetUpperCase(TranslationKey::menuItemNewGame),
                         *RestartButtonGO);
    Utils::SetButtonText(Translations::GetUpperCase(TranslationKey::menuItemHome), *HomeButtonGO);
}

// Touches only the button: the caller stores the preference. The two images exclude each other, so
// both are set in each case, and a value that is neither variant leaves the label and the images
// as they were.
void GameVC::SetGameTypeUI(GameType type) {
    engine::Element& regularImage = GameTypeButtonGO->Require(GONames::regularImage);
    engine::Element& reverseImage = GameTypeButtonGO->Require(GONames::reverseImage);
    switch (type) {
        case GameType::regular:
            Utils::SetButtonText(Text(TranslationKey::regularGame), *GameTypeButtonGO);
            reverseImage.SetActive(false);
            regularImage.SetActive(true);
            break;
        case GameType::reverse:
            Utils::SetButtonText(Text(TranslationKey::reverseGame), *GameTypeButtonGO);
            reverseImage.SetActive(true);
            regularImage.SetActive(false);
            break;
    }
}

void GameVC::SetGameTypeButtonAction() {
    // Drawn from the stored preference at set-up, so the button is right before the first click.
    SetGameTypeUI(PlayerPrefsUtils::GetGameType());
    SetOnClickAction(*GameTypeButtonGO, [this] {
        // Read again at each click instead of captured at set-up: the handler stays in place while
        // the variant changes under it.
        const GameType current = PlayerPrefsUtils::GetGameType();
        const bool isRegular = current == GameType::regular;
        Utils::ShowYesNoAlert(Text(TranslationKey::gameTypeTitle),
                              Text(isRegular ? TranslationKey::gameTypeRegularMessage
                                             : TranslationKey::gameTypeReverseMessage),
                              *AlertPanelGO, nullptr, [this, isRegular] {
                                  // The new variant follows from the one the alert spoke about: if
                                  // regular was current when it opened, reverse is stored and
                                  // drawn. Preference and button get the same value, which keeps
                                  // them in step.
                                  const GameType other =
                                      isRegular ? GameType::reverse : GameType::regular;
                                  PlayerPrefsUtils::SetGameType(other);
                                  SetGameTypeUI(other);
                                  // Comes last, so whatever reads the preference from here on
                                  // finds the new variant.
                                  ShowInterstitial(InterstitialAdReason::newVorlinGame);
                              });
    });
}

void GameVC::SetRestartButtonAction() {
    SetOnClickAction(*RestartButtonGO, [this] {
        Utils::ShowYesNoAlert(Text(TranslationKey::newGameTitle),
                              Text(TranslationKey::newGameMessage), *AlertPanelGO, nullptr, [this] {
                                  // The menu is hidden and choosing cards is switched off before
                                  // the interstitial is requested, so neither is left on from the
                                  // old game while it runs. Nothing changes until the alert calls
                                  // this back.
                                  MenuPanelGO->SetActive(false);
                                  isChoosingCardEnabled = false;
                                  ShowInterstitial(InterstitialAdReason::newVorlinGame);
                              });
    });
}

void GameVC::SetHomeButtonAction() {
    // Leaves for the same scene as the exit panel's home button, but asks first, because a menu
    // item has no question of its own.
    SetOnClickAction(*HomeButtonGO, [this] {
        Utils::ShowYesNoAlert(Text(TranslationKey::homePageTitle),
                              Text(TranslationKey::homePageMessage), *AlertPanelGO, nullptr,
                              [this] { LeaveScreenFor("HomeScene"); });
    });
}

void GameVC::SetExitPanelActions() {
    SetExitToHomeScreenAction();
    SetCloseAppAction();
    SetCancelExitAction();
}

void GameVC::SetExitToHomeScreenAction() {
    // No alert here, since the exit panel is already the question. It is hidden before the screen
    // is left.
    SetOnClickAction(*ExitToHomeButtonGO, [this] {
        CloseExitPanel();
        LeaveScreenFor("HomeScene");
    });
}

void GameVC::SetCloseAppAction() {
    SetOnClickAction(*CloseAppButtonGO, [this] {
        CloseExitPanel();
        Utils::CloseAndroidApp();
    });
}

void GameVC::SetCancelExitAction() {
    SetOnClickAction(*CancelExitButtonGO, [this] { CloseExitPanel(); });
}

void GameVC::CloseExitPanel() {
    ExitPanelGO->SetActive(false);
}

// Closes every popup listed here without asking which is open. The alert goes through its own
// helper instead of being deactivated directly. A popup added to the screen must be added here as
// well, or this call leaves it open.
void GameVC::CloseAllPopups() {
    CloseExitPanel();
    MenuPanelGO->SetActive(false);
    Utils::ClosePopup(*AlertPanelGO);
    ScrollableTextPanelGO->SetActive(false);
    TakenCardsPanelGO->SetActive(false);
}

}  // namespace vorlin
