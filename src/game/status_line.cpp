/*
 * Turns the state of a match into one line of text on a label. Each message is picked or composed
 * anew in the language the texts report at that moment, and all of them pass through Show. No
 * message is kept here, so bringing one back means composing it again from the match.
 */
#include "game/status_line.h"

#include "game/move_descriptions.h"
#include "shell/utils.h"
#include "text/translations.h"

namespace vorlin {

void StatusLine::Show(const std::string& text) {
    Utils::SetButtonText(text, label_);
}

void StatusLine::ShowShuffling(const Match& match) {
    Show(
        GetShufflingMessage(texts_.GetLanguage(), match.GetPlayerOnGameTurn(), match.GetPlayers()));
}

void StatusLine::ShowLastCardInDeck(const Match& match) {
    Show(GetLastCardInDeckMessage(texts_.GetLanguage(), match.GetDeck()));
}

void StatusLine::ShowPlayerOnMove(const Match& match) {
    // With nobody on move neither branch runs and the label keeps the text it had.
    if (match.GetPlayerOnMoveTurn() == Position::top) {
        Show(GetTopPlayerOnMoveMessage(texts_.GetLanguage(), match.GetMoves(), match.GetDeck(),
                                       match.GetPlayers()));
    } else if (match.GetPlayerOnMoveTurn() == Position::bottom) {
        Show(GetUserOnMoveMessage(texts_.GetLanguage(), match.GetMoves(), match.GetDeck()));
    }
}

void StatusLine::ShowLastMove(const Match& match) {
    Show(GetLastMoveDescription(texts_.GetLanguage(), match.GetMoves()));
}

void StatusLine::ShowNotchTest(const PlayedCard& take) {
    switch (take.notch.outcome) {
        case NotchOutcome::notch:
            // The bottom seat is the user, whose notch has a fixed text; the opponent's is
            // composed from the move.
            Show(take.move.player == Position::bottom
                     ? texts_.Get(TranslationKey::myNotchPointMessage)
                     : GetOpponentNotchMessage(texts_.GetLanguage(), take.move));
            break;
        case NotchOutcome::noMoreNotches:
            Show(texts_.Get(TranslationKey::noMoreNotchesMessage));
            break;
        // A take without a notch leaves the current message standing.
        case NotchOutcome::none:
            break;
    }
}

void StatusLine::ShowEndOfDeck(const Match& match, const DeckCount& count) {
    Show(GetEndOfDeckSummary(texts_.GetLanguage(), count.cardsWereLeftOnTable,
                             match.GetLastTakenBy(), match.GetPlayers()));
}

}  // namespace vorlin
