#include "game/status_line.h"

#include "game/move_descriptions.h"
#include "shell/utils.h"
#include "text/translations.h"

namespace vorlin {

void StatusLine::Show(const std::string& text) {
    Utils::SetButtonText(text, label_);
}

void StatusLine::ShowShuffling(const Match& match) {
    Show(GetShufflingMessage(match.playerOnGameTurn(), match.players()));
}

void StatusLine::ShowLastCardInDeck(const Match& match) {
    Show(GetLastCardInDeckMessage(match.deck()));
}

void StatusLine::ShowPlayerOnMove(const Match& match) {
    if (match.playerOnMoveTurn() == Position::top) {
        Show(GetTopPlayerOnMoveMessage(match.moves(), match.deck(), match.players()));
    } else if (match.playerOnMoveTurn() == Position::bottom) {
        Show(GetUserOnMoveMessage(match.moves(), match.deck()));
    }
}

void StatusLine::ShowLastMove(const Match& match) {
    Show(GetLastMoveDescription(match.moves()));
}

void StatusLine::ShowNotchTest(const PlayedCard& take) {
    switch (take.notch.outcome) {
        case NotchOutcome::notch:
            Show(take.move.player == Position::bottom
                     ? Translations::Get(TranslationKey::myNotchPointMessage)
                     : GetOpponentNotchMessage(take.move));
            break;
        case NotchOutcome::noMoreNotches:
            Show(Translations::Get(TranslationKey::noMoreNotchesMessage));
            break;
        case NotchOutcome::none:
            break;
    }
}

void StatusLine::ShowEndOfDeck(const Match& match, const DeckCount& count) {
    Show(GetEndOfDeckSummary(count.cardsWereLeftOnTable, match.lastTakenBy(), match.players()));
}

}  // namespace vorlin
