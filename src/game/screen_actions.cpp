// The fixed controls of the game screen: labels, the variant switch, the menu's new-game and
// home items, the exit panel, the deck's information and the piles of taken cards.
#include "engine/ui/element.h"
#include "game/game_vc.h"
#include "game/move_descriptions.h"
#include "rules/game_params.h"
#include "rules/variant_rules.h"
#include "settings/player_prefs_utils.h"
#include "shell/go_names.h"
#include "shell/utils.h"
#include "shell/variant_picture.h"
#include "text/translations.h"
#include "text/variant_texts.h"

namespace vorlin {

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
    Utils::SetButtonText(services_.texts.Get(TranslationKey::exitToHome), *ExitToHomeButtonGO);
    Utils::SetButtonText(services_.texts.Get(TranslationKey::exitToCloseApp), *CloseAppButtonGO);
    Utils::SetButtonText(services_.texts.Get(TranslationKey::exitCancel), *CancelExitButtonGO);
    Utils::SetButtonText(services_.texts.GetUpperCase(TranslationKey::deck), board_.DeckLabel());
    Utils::SetButtonText(
        services_.texts.Get(TranslationKey::menuTitle),
        MenuPanelGO->Require(GONames::menuList + "/" + GONames::menuTitleContainer + "/" +
                             GONames::menuTitle));
    Utils::SetButtonText(services_.texts.GetUpperCase(TranslationKey::menuItemNewGame),
                         *RestartButtonGO);
    Utils::SetButtonText(services_.texts.GetUpperCase(TranslationKey::menuItemHome), *HomeButtonGO);
}

void GameVC::SetGameTypeUI(GameType type) {
    Utils::SetButtonText(services_.texts.Get(TextsOf(type).name), *GameTypeButtonGO);
    for (const std::string& picture : {GONames::regularImage, GONames::reverseImage}) {
        GameTypeButtonGO->Require(picture).SetActive(picture == VariantPicture(type));
    }
}

// A confirmed switch stores the other variant for the next game and abandons this one.
void GameVC::SetGameTypeButtonAction() {
    SetGameTypeUI(services_.prefs.GetGameType());
    Utils::SetOnClickAction(*GameTypeButtonGO, [this] {
        const GameType current = services_.prefs.GetGameType();
        const GameType other = RulesOf(current).other;
        Utils::ShowYesNoAlert(services_.texts, services_.texts.Get(TranslationKey::gameTypeTitle),
                              services_.texts.Get(TextsOf(current).switchQuestion), *AlertPanelGO,
                              nullptr, [this, other] {
                                  services_.prefs.SetGameType(other);
                                  SetGameTypeUI(other);
                                  StartNewGameAfterInterstitial();
                              });
    });
}

void GameVC::SetRestartButtonAction() {
    Utils::SetOnClickAction(*RestartButtonGO, [this] {
        Utils::ShowYesNoAlert(services_.texts, services_.texts.Get(TranslationKey::newGameTitle),
                              services_.texts.Get(TranslationKey::newGameMessage), *AlertPanelGO,
                              nullptr, [this] {
                                  MenuPanelGO->SetActive(false);
                                  StartNewGameAfterInterstitial();
                              });
    });
}

void GameVC::SetHomeButtonAction() {
    Utils::SetOnClickAction(*HomeButtonGO, [this] {
        Utils::ShowYesNoAlert(services_.texts, services_.texts.Get(TranslationKey::homePageTitle),
                              services_.texts.Get(TranslationKey::homePageMessage), *AlertPanelGO,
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
    board_.HideTakenCards();
}

// --- the deck and the piles of taken cards ---

std::string GameVC::GetDeckInfoMessage() const {
    std::string message;
    if (!match_.GetDeck().empty() || !match_.GetMoves().empty()) {
        constexpr std::size_t cardsPerDealing = GameParams::numberOfCardsPerPlayer * 2;
        message = isDealingCards
                      ? services_.texts.Get(TranslationKey::currentDealing) + " " +
                            std::to_string(match_.GetCurrentDealing()) + ".\n"
                      : services_.texts.Get(TranslationKey::dealingsLeft) + " " +
                            std::to_string(match_.GetDeck().size() / cardsPerDealing) + ".\n";
    }
    message += GetDealerMessage(services_.texts.GetLanguage(), match_.GetPlayerOnGameTurn(),
                                match_.GetPlayers());
    const std::string lastCard =
        GetLastCardInDeckMessage(services_.texts.GetLanguage(), match_.GetDeck());
    if (!lastCard.empty()) message += "\n" + lastCard;
    return message;
}

void GameVC::SetDeckButtonAction() {
    Utils::SetOnClickAction(board_.DeckButton(), [this] {
        Utils::ShowInfoAlert(services_.texts, services_.texts.Get(TranslationKey::deck),
                             GetDeckInfoMessage(), *AlertPanelGO, nullptr);
    });
}

void GameVC::SetMyTakenCardsAction() {
    Utils::SetOnClickAction(*board_.bottom.takenButtonGO, [this] {
        const Cards& taken = match_.GetPlayers().bottom.cardsTaken;
        if (taken.empty()) {
            Utils::ShowInfoAlert(services_.texts,
                                 services_.texts.Get(TranslationKey::youDidntTakeCardsTitle),
                                 services_.texts.Get(TranslationKey::youDidntTakeCardsMessage),
                                 *AlertPanelGO, nullptr);
        } else {
            board_.ReloadTakenCards(taken);
        }
    });
    Utils::SetOnClickAction(board_.TakenCardsCloseButton(), [this] { board_.HideTakenCards(); });
}

// The opponent's cards stay hidden: the alert tells at most the last move.
void GameVC::SetOpponentTakenCardsAction() {
    Utils::SetOnClickAction(*board_.top.takenButtonGO, [this] {
        std::string message;
        if (match_.GetPlayers().top.cardsTaken.empty()) {
            message = services_.texts.Get(TranslationKey::noOpponentCardsTaken);
        } else {
            message = services_.texts.Get(TranslationKey::cantSeeOpponentCards);
            const std::string lastMove =
                GetLastMoveDescription(services_.texts.GetLanguage(), match_.GetMoves());
            if (!lastMove.empty()) {
                message += services_.texts.Get(TranslationKey::opponentLastMovePrefix) + lastMove;
            }
        }
        Utils::ShowInfoAlert(services_.texts,
                             services_.texts.Get(TranslationKey::opponentCardsTitle), message,
                             *AlertPanelGO, nullptr);
    });
}

}  // namespace vorlin
