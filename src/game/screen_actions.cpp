// The fixed controls of the game screen: labels, the variant switch, the menu's new-game and
// home items, the exit panel, the deck's information and the piles of taken cards.
#include "engine/ui/element.h"
#include "game/game_vc.h"
#include "game/move_descriptions.h"
#include "model/card_arrays.h"
#include "rules/game_params.h"
#include "rules/variant_rules.h"
#include "settings/player_prefs_utils.h"
#include "shell/go_names.h"
#include "shell/utils.h"
#include "shell/variant_picture.h"
#include "text/taken_cards_texts.h"
#include "text/translations.h"
#include "text/variant_texts.h"

namespace vorlin {

namespace {
std::string Text(TranslationKey key) {
    return Translations::Get(key);
}
}  // namespace

void GameVC::SetActions() {
    SetExitPanelActions();
    SetGameTypeButtonAction();
    ads_.SetRewardButtonAction(*RewardButtonGO);
    SetRestartButtonAction();
    SetHomeButtonAction();
    SetDeckButtonAction();
    SetMyTakenCardsAction();
    SetOpponentTakenCardsAction();
}

void GameVC::SetLabels() {
    // In upper case, as every other button.
    Utils::SetButtonText(Translations::GetUpperCase(TranslationKey::exitToHome),
                         *ExitToHomeButtonGO);
    Utils::SetButtonText(Translations::GetUpperCase(TranslationKey::exitToCloseApp),
                         *CloseAppButtonGO);
    Utils::SetButtonText(Translations::GetUpperCase(TranslationKey::exitCancel),
                         *CancelExitButtonGO);
    Utils::SetButtonText(Translations::GetUpperCase(TranslationKey::deck),
                         board_.DeckGO->Require(GONames::deckLabel));
    Utils::SetButtonText(
        Text(TranslationKey::menuTitle),
        MenuPanelGO->Require(GONames::menuList + "/" + GONames::menuTitleContainer + "/" +
                             GONames::menuTitle));
    Utils::SetButtonText(Translations::GetUpperCase(TranslationKey::menuItemNewGame),
                         *RestartButtonGO);
    Utils::SetButtonText(Translations::GetUpperCase(TranslationKey::menuItemHome), *HomeButtonGO);
    for (const char* label : {"TPTakenLabel", "BPTakenLabel"}) {
        Utils::SetButtonText(Translations::GetUpperCase(TranslationKey::takenPileLabel),
                             screen_.GetScene().Require(label));
    }
}

void GameVC::SetGameTypeUI(GameType type) {
    Utils::SetButtonText(Text(TextsOf(type).name), *GameTypeButtonGO);
    for (const std::string& picture : {GONames::regularImage, GONames::reverseImage}) {
        GameTypeButtonGO->Require(picture).SetActive(picture == VariantPicture(type));
    }
}

// A confirmed switch stores the other variant for the next game and abandons this one.
void GameVC::SetGameTypeButtonAction() {
    SetGameTypeUI(PlayerPrefsUtils::GetGameType());
    Utils::SetOnClickAction(*GameTypeButtonGO, [this] {
        const GameType current = PlayerPrefsUtils::GetGameType();
        const GameType other = RulesOf(current).other;
        Utils::ShowYesNoAlert(Text(TranslationKey::gameTypeTitle),
                              Text(TextsOf(current).switchQuestion), *AlertPanelGO, nullptr,
                              [this, other] {
                                  PlayerPrefsUtils::SetGameType(other);
                                  SetGameTypeUI(other);
                                  StartNewGameAfterInterstitial();
                              });
    });
}

void GameVC::SetRestartButtonAction() {
    Utils::SetOnClickAction(*RestartButtonGO, [this] {
        Utils::ShowYesNoAlert(Text(TranslationKey::newGameTitle),
                              Text(TranslationKey::newGameMessage), *AlertPanelGO, nullptr, [this] {
                                  MenuPanelGO->SetActive(false);
                                  StartNewGameAfterInterstitial();
                              });
    });
}

void GameVC::SetHomeButtonAction() {
    Utils::SetOnClickAction(*HomeButtonGO, [this] {
        // Against the computer the game is kept and the home screen offers to continue it.
        const TranslationKey message = HasSavedGame() ? TranslationKey::homePageKeepsGameMessage
                                                      : TranslationKey::homePageMessage;
        Utils::ShowYesNoAlert(Text(TranslationKey::homePageTitle), Text(message), *AlertPanelGO,
                              nullptr, [this] { LeaveScreenFor("HomeScene"); });
    });
}

void GameVC::SetExitPanelActions() {
    Utils::SetOnClickAction(*ExitToHomeButtonGO, [this] {
        CloseExitPanel();
        LeaveScreenFor("HomeScene");
    });
    Utils::SetOnClickAction(*CloseAppButtonGO, [this] {
        CloseExitPanel();
        Utils::CloseAndroidApp();
    });
    Utils::SetOnClickAction(*CancelExitButtonGO, [this] { CloseExitPanel(); });
}

void GameVC::CloseExitPanel() {
    ExitPanelGO->SetActive(false);
}

void GameVC::CloseAllPopups() {
    CloseExitPanel();
    MenuPanelGO->SetActive(false);
    Utils::ClosePopup(*AlertPanelGO);
    ScrollableTextPanelGO->SetActive(false);
    StatisticsPanelGO->SetActive(false);
    board_.TakenCardsPanelGO->SetActive(false);
}

// --- the deck and the piles of taken cards ---

std::string GameVC::GetDeckInfoMessage() const {
    std::string message;
    if (!match_.deck.empty() || !match_.moves.empty()) {
        constexpr std::size_t cardsPerDealing = GameParams::numberOfCardsPerPlayer * 2;
        message = isDealingCards ? Text(TranslationKey::currentDealing) + " " +
                                       std::to_string(match_.currentDealing) + ".\n"
                                 : Text(TranslationKey::dealingsLeft) + " " +
                                       std::to_string(match_.deck.size() / cardsPerDealing) + ".\n";
    }
    message += GetDealerMessage(match_.playerOnGameTurn, match_.players);
    const std::string lastCard = GetLastCardInDeckMessage(match_.deck);
    if (!lastCard.empty()) message += "\n" + lastCard;
    return message;
}

void GameVC::SetDeckButtonAction() {
    Utils::SetOnClickAction(board_.DeckGO->Require(GONames::deckButton), [this] {
        Utils::ShowInfoAlert(Text(TranslationKey::deck), GetDeckInfoMessage(), *AlertPanelGO,
                             nullptr);
    });
}

void GameVC::SetMyTakenCardsAction() {
    Utils::SetOnClickAction(*board_.bottom.takenButtonGO, [this] {
        const Cards& taken = match_.players.bottom.cardsTaken;
        if (taken.empty()) {
            Utils::ShowInfoAlert(Text(TranslationKey::youDidntTakeCardsTitle),
                                 Text(TranslationKey::youDidntTakeCardsMessage), *AlertPanelGO,
                                 nullptr);
        } else {
            board_.SetTakenCardsTexts(Text(TranslationKey::youDidntTakeCardsTitle),
                                      GetTakenCardsSummary(taken.size(), GetCardsPoints(taken),
                                                           PlayerPrefsUtils::GetLanguage()),
                                      "");
            board_.ReloadTakenCards(taken);
        }
    });
    Utils::SetOnClickAction(board_.TakenCardsPanelGO->Require(GONames::takenCardsCloseButton),
                            [this] { board_.TakenCardsPanelGO->SetActive(false); });
}

// The opponent's cards stay hidden: only its last take of the deck shows, as cards.
void GameVC::SetOpponentTakenCardsAction() {
    Utils::SetOnClickAction(*board_.top.takenButtonGO, [this] {
        const Cards& taken = match_.players.top.cardsTaken;
        const std::optional<Move> lastTake = LastTakeOf(match_.moves, Position::top);
        if (taken.empty() || !lastTake) {
            Utils::ShowInfoAlert(Text(TranslationKey::opponentCardsTitle),
                                 Text(TranslationKey::noOpponentCardsTaken), *AlertPanelGO,
                                 nullptr);
            return;
        }
        board_.SetTakenCardsTexts(
            Text(TranslationKey::opponentCardsTitle),
            GetTakenCardsSummary(taken.size(), std::nullopt, PlayerPrefsUtils::GetLanguage()),
            GetOpponentLastTakeNote(PlayerPrefsUtils::GetLanguage()));
        board_.ShowLastTake(*lastTake);
    });
}

}  // namespace vorlin
