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

// The actions set here capture this and read the match and preferences when clicked, so one wiring
// serves game after game. They must not run once the screen object is gone.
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
    Utils::SetButtonText(services_.texts.GetUpperCase(TranslationKey::exitToHome),
                         *ExitToHomeButtonGO);
    Utils::SetButtonText(services_.texts.GetUpperCase(TranslationKey::exitToCloseApp),
                         *CloseAppButtonGO);
    Utils::SetButtonText(services_.texts.GetUpperCase(TranslationKey::exitCancel),
                         *CancelExitButtonGO);
    Utils::SetButtonText(services_.texts.GetUpperCase(TranslationKey::deck), board_.DeckLabel());
    // The menu's title is a heading, not a button, so it keeps its normal case.
    Utils::SetButtonText(
        services_.texts.Get(TranslationKey::menuTitle),
        MenuPanelGO->Require(GONames::menuList + "/" + GONames::menuTitleContainer + "/" +
                             GONames::menuTitle));
    Utils::SetButtonText(services_.texts.GetUpperCase(TranslationKey::menuItemNewGame),
                         *RestartButtonGO);
    Utils::SetButtonText(services_.texts.GetUpperCase(TranslationKey::menuItemHome), *HomeButtonGO);
    // Both piles carry the same text; their labels are looked up in the scene by name.
    for (const char* label : {"TPTakenLabel", "BPTakenLabel"}) {
        Utils::SetButtonText(services_.texts.GetUpperCase(TranslationKey::takenPileLabel),
                             screen_.GetScene().Require(label));
    }
}

void GameVC::SetGameTypeUI(GameType type) {
    Utils::SetButtonText(services_.texts.Get(TextsOf(type).name), *GameTypeButtonGO);
    // Both pictures are visited so that showing one also hides the other, whichever was shown
    // before.
    for (const std::string& picture : {GONames::regularImage, GONames::reverseImage}) {
        GameTypeButtonGO->Require(picture).SetActive(picture == VariantPicture(type));
    }
}

// A confirmed switch stores the other variant for the next game and abandons this one.
void GameVC::SetGameTypeButtonAction() {
    // The button shows the stored variant, the one the next game will read, which need not be the
    // variant of the match in play.
    SetGameTypeUI(services_.prefs.GetGameType());
    Utils::SetOnClickAction(sounds_, *GameTypeButtonGO, [this] {
        // Read at the click, not when the button is wired, so that a second switch leads back to
        // the first variant.
        const GameType current = services_.prefs.GetGameType();
        // Captured by value below, because the alert is answered after this handler has returned.
        const GameType other = RulesOf(current).other;
        Utils::ShowYesNoAlert(sounds_, services_.texts,
                              services_.texts.Get(TranslationKey::gameTypeTitle),
                              services_.texts.Get(TextsOf(current).switchQuestion), *AlertPanelGO,
                              nullptr, [this, other] {
                                  // Stored before the new game is asked for: InitNewVorlinGame
                                  // reads the variant from the preferences once, and would
                                  // otherwise start with the old one.
                                  services_.prefs.SetGameType(other);
                                  SetGameTypeUI(other);
                                  StartNewGameAfterInterstitial();
                              });
    });
}

void GameVC::SetRestartButtonAction() {
    Utils::SetOnClickAction(sounds_, *RestartButtonGO, [this] {
        Utils::ShowYesNoAlert(
            sounds_, services_.texts, services_.texts.Get(TranslationKey::newGameTitle),
            services_.texts.Get(TranslationKey::newGameMessage), *AlertPanelGO, nullptr, [this] {
                // The menu closes only on a confirmed new game; until then it stays as it was
                // behind the question.
                MenuPanelGO->SetActive(false);
                StartNewGameAfterInterstitial();
            });
    });
}

void GameVC::SetHomeButtonAction() {
    Utils::SetOnClickAction(sounds_, *HomeButtonGO, [this] {
        // Against the computer the game is kept and the home screen offers to continue it.
        const TranslationKey message = HasSavedGame() ? TranslationKey::homePageKeepsGameMessage
                                                      : TranslationKey::homePageMessage;
        // The message is chosen at the click, since the save comes and goes during play:
        // EndSingleGame, for one, removes it when the game has a winner.
        Utils::ShowYesNoAlert(sounds_, services_.texts,
                              services_.texts.Get(TranslationKey::homePageTitle),
                              services_.texts.Get(message), *AlertPanelGO, nullptr,
                              [this] { LeaveScreenFor("HomeScene"); });
    });
}

void GameVC::SetExitPanelActions() {
    Utils::SetOnClickAction(sounds_, *ExitToHomeButtonGO, [this] {
        // The panel is closed before leaving, as it is before closing the app below.
        CloseExitPanel();
        LeaveScreenFor("HomeScene");
    });
    Utils::SetOnClickAction(sounds_, *CloseAppButtonGO, [this] {
        CloseExitPanel();
        Utils::CloseAndroidApp();
    });
    Utils::SetOnClickAction(sounds_, *CancelExitButtonGO, [this] { CloseExitPanel(); });
}

void GameVC::CloseExitPanel() {
    ExitPanelGO->SetActive(false);
}

// Closes the panels without asking which is open, so a caller need not know what is showing. A new
// panel on this screen has to be added here too.
void GameVC::CloseAllPopups() {
    CloseExitPanel();
    MenuPanelGO->SetActive(false);
    Utils::ClosePopup(sounds_, *AlertPanelGO);
    ScrollableTextPanelGO->SetActive(false);
    StatisticsPanelGO->SetActive(false);
    board_.HideTakenCards();
}

// --- the deck and the piles of taken cards ---

std::string GameVC::GetDeckInfoMessage() const {
    std::string message;
    // Before the first deck both are empty and the line about dealings is left out. In the last
    // dealing the deck is empty but moves exist, so the line still appears, with 0 dealings left.
    if (!match_.GetDeck().empty() || !match_.GetMoves().empty()) {
        // A dealing gives a hand to both players: with six cards each it uses 12, so 36 cards left
        // in the deck are 36 / 12 = 3 dealings.
        constexpr std::size_t cardsPerDealing = GameParams::numberOfCardsPerPlayer * 2;
        // DealPlayerCards takes the cards from the match before their packets are shown, so during
        // a dealing the message gives the number of that dealing in place of a count of those
        // left.
        message = isDealingCards
                      ? services_.texts.Get(TranslationKey::currentDealing) + " " +
                            std::to_string(match_.GetCurrentDealing()) + ".\n"
                      : services_.texts.Get(TranslationKey::dealingsLeft) + " " +
                            std::to_string(match_.GetDeck().size() / cardsPerDealing) + ".\n";
    }
    // Added in all cases, so the message is never without its dealer line.
    message += GetDealerMessage(services_.texts.GetLanguage(), match_.GetPlayerOnGameTurn(),
                                match_.GetPlayers());
    const std::string lastCard =
        GetLastCardInDeckMessage(services_.texts.GetLanguage(), match_.GetDeck());
    // Empty once the deck is used up; the line break is added only with the text, so no blank line
    // ends the message.
    if (!lastCard.empty()) message += "\n" + lastCard;
    return message;
}

void GameVC::SetDeckButtonAction() {
    // The message is built at each click, so it reflects the deck and moves of that moment.
    Utils::SetOnClickAction(sounds_, board_.DeckButton(), [this] {
        Utils::ShowInfoAlert(sounds_, services_.texts, services_.texts.Get(TranslationKey::deck),
                             GetDeckInfoMessage(), *AlertPanelGO, nullptr);
    });
}

void GameVC::SetMyTakenCardsAction() {
    Utils::SetOnClickAction(sounds_, *board_.bottom.takenButtonGO, [this] {
        // A reference into the match, used only within this click, so the pile shown is the
        // current one.
        const Cards& taken = match_.GetPlayers().bottom.cardsTaken;
        if (taken.empty()) {
            Utils::ShowInfoAlert(sounds_, services_.texts,
                                 services_.texts.Get(TranslationKey::youDidntTakeCardsTitle),
                                 services_.texts.Get(TranslationKey::youDidntTakeCardsMessage),
                                 *AlertPanelGO, nullptr);
        } else {
            board_.SetTakenCardsTexts(services_.texts.Get(TranslationKey::youDidntTakeCardsTitle),
                                      GetTakenCardsSummary(taken.size(), GetCardsPoints(taken),
                                                           services_.texts.GetLanguage()),
                                      "");
            board_.ReloadTakenCards(taken);
        }
    });
    // The panel that shows taken cards also serves the opponent's last take, so its close button
    // is wired once, here, for both.
    Utils::SetOnClickAction(sounds_, board_.TakenCardsCloseButton(),
                            [this] { board_.HideTakenCards(); });
}

// The opponent's cards stay hidden: only its last take of the deck shows, as cards.
void GameVC::SetOpponentTakenCardsAction() {
    Utils::SetOnClickAction(sounds_, *board_.top.takenButtonGO, [this] {
        const Cards& taken = match_.GetPlayers().top.cardsTaken;
        // Searched in the moves of the match, because the pile alone does not tell which cards
        // came with the last take.
        const std::optional<Move> lastTake = LastTakeOf(match_.GetMoves(), Position::top);
        // Both are checked because lastTake is dereferenced below: a pile with cards is not enough
        // without a take to show.
        if (taken.empty() || !lastTake) {
            Utils::ShowInfoAlert(
                sounds_, services_.texts, services_.texts.Get(TranslationKey::opponentCardsTitle),
                services_.texts.Get(TranslationKey::noOpponentCardsTaken), *AlertPanelGO, nullptr);
            return;
        }
        const Language language = services_.texts.GetLanguage();
        board_.SetTakenCardsTexts(services_.texts.Get(TranslationKey::opponentCardsTitle),
                                  GetTakenCardsSummary(taken.size(), std::nullopt, language),
                                  GetOpponentLastTakeNote(language));
        board_.ShowLastTake(*lastTake);
    });
}

}  // namespace vorlin
