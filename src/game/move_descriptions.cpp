/*
 * Composes the translated sentences about the dealer, the opponent's moves, the player on move and
 * the end of the deck. Each text depends only on the arguments and the translations, and smaller
 * texts are built into larger ones: a described move can open the user's turn message or follow
 * the notch announcement. Moves of the bottom seat are not described, so those texts come out
 * empty.
 */
#include "game/move_descriptions.h"

#include "text/card_wording.h"
#include "text/string_extension.h"
#include "text/translations.h"

namespace vorlin {

namespace {

// An empty seat compares unequal to bottom, so it takes the same branch as the opponent's; in
// GetDealerMessage that is the branch naming the user as dealer.
bool IsUser(std::optional<Position> seat) {
    return seat == Position::bottom;
}

// Two to ten by their mark; ace, jack, queen and king by their word.
std::string WordInList(const Card& card) {
    return card.GetTableValue(true) <= 10 ? Card::GetPlainMark(card.value)
                                          : GetAccusative(card.value);
}

// "2, 4 and 6": the cards in canonical order, the special ones with their suit.
std::string ListOfTakenCards(const Cards& cards) {
    const Cards sorted = Card::SortCards(cards);
    const std::size_t count = sorted.size();
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += WordInList(sorted[i]) + GetSuitDescriptionIfNeeded(sorted[i]);
        // The separators carry their own blanks because the entries have none in front: for 2, 4
        // and 6 a comma and blank follow the 2, and the joining word with a blank on both sides
        // follows the 4.
        if (i + 2 < count) {
            text += ", ";
        } else if (i + 2 == count) {
            text += " " + Translations::Get(TranslationKey::and_) + " ";
        }
    }
    return text;
}

std::string DescribeTake(const Card& played, const Cards& taken) {
    std::string text = Translations::Get(TranslationKey::opponentTook);
    // A single card goes through GetAccusative even from two to ten, where the list would print
    // its mark.
    text += taken.size() == 1
                ? GetAccusative(taken.front().value) + GetSuitDescriptionIfNeeded(taken.front())
                : ListOfTakenCards(taken);
    // A single card taken with an ordinary card does not name the played card.
    const std::string playedSuit = GetSuitDescriptionIfNeeded(played);
    // So one card taken with an ordinary seven leaves the seven out, while the same take with the
    // two of clubs names it, suit included.
    if (taken.size() > 1 || !playedSuit.empty()) {
        text += " " + GetInstrumental(played.value) + playedSuit;
    }
    return text + ".";
}

}  // namespace

std::string GetLastCardInDeckMessage(const Cards& deck) {
    // An empty deck has no last element to read; the callers then add only their own blank.
    if (deck.empty()) return {};
    const Card& last = deck.back();
    return Translations::Get(TranslationKey::lastCardInDeck) + " " + GetNominative(last.value) +
           " " + GetSuitTranslation(last.suit) + ".";
}

std::string GetDealerMessage(std::optional<Position> playerOnGameTurn, const Players& players) {
    // The player who leads does not deal.
    if (IsUser(playerOnGameTurn)) {
        return Translations::Get(TranslationKey::dealerIs) + " " + players.top.name + ".";
    }
    return Translations::Get(TranslationKey::youAreDealer);
}

std::string GetShufflingMessage(std::optional<Position> playerOnGameTurn, const Players& players) {
    return GetDealerMessage(playerOnGameTurn, players) + " " +
           Translations::Get(TranslationKey::shufflingCards);
}

// The result starts with a blank so that it can be appended straight to a card's name.
// DescribeTake also relies on it being empty for ordinary cards to tell them from the two special
// ones.
std::string GetSuitDescriptionIfNeeded(const Card& card) {
    const bool tenOfDiamonds = card.value == CardValue::ten && card.suit == CardSuit::diamonds;
    const bool twoOfClubs = card.value == CardValue::two && card.suit == CardSuit::clubs;
    if (!tenOfDiamonds && !twoOfClubs) return {};
    return " " + GetSuitTranslation(card.suit);
}

std::string GetOpponentMoveDescription(const Move& move) {
    if (IsUser(move.player)) return {};
    if (move.IsDiscard()) {
        // A discard is named by value only, even for the two special cards.
        return Translations::Get(TranslationKey::opponentPlayed) + GetAccusative(move.card.value) +
               ".";
    }
    // The dereference relies on IsDiscard being true for every move without taken cards.
    return DescribeTake(move.card, *move.takenCards);
}

std::string GetLastMoveDescription(const Moves& moves) {
    if (moves.empty()) return {};
    return GetOpponentMoveDescription(moves.back());
}

std::string GetTopPlayerOnMoveMessage(const Moves& moves, const Cards& deck,
                                      const Players& players) {
    // The last card of the deck is announced only while no move is recorded; later the message is
    // just the name and the turn.
    const std::string prefix = moves.empty() ? GetLastCardInDeckMessage(deck) + " " : "";
    return prefix + players.top.name + Translations::Get(TranslationKey::onMove) + ".";
}

std::string GetUserOnMoveMessage(const Moves& moves, const Cards& deck) {
    // After the opponent's move the user reads what was played together with the call to move.
    const std::string prefix =
        moves.empty() ? GetLastCardInDeckMessage(deck) : GetLastMoveDescription(moves);
    return prefix + " " + Translations::Get(TranslationKey::youOnMove);
}

std::string GetOpponentNotchMessage(const Move& move) {
    return Translations::Get(TranslationKey::opponentNotchPointMessage) +
           GetOpponentMoveDescription(move);
}

std::string GetEndOfDeckSummary(bool cardsWereLeftOnTable, std::optional<Position> lastTakenBy,
                                const Players& players) {
    const std::string opponentName = StringExtension::UpperCase(players.top.name);
    std::string text;
    // Without a last taker nobody can be named as receiving the remaining cards, so that sentence
    // is left out.
    if (cardsWereLeftOnTable && lastTakenBy) {
        text = IsUser(lastTakenBy) ? Translations::Get(TranslationKey::remainingCardsGoToYou) + "! "
                                   : Translations::Get(TranslationKey::remainingCardsGoTo) + " " +
                                         opponentName + ". ";
    }
    // An empty position means neither player took more cards; testing it first makes the
    // dereference below valid.
    if (!players.playerWithMoreCardsTakenPosition) {
        return text + Translations::Get(TranslationKey::evenCardsTaken);
    }
    if (*players.playerWithMoreCardsTakenPosition == Position::top) {
        return text + Translations::Get(TranslationKey::threePointsGoTo) + " " + opponentName + "!";
    }
    return text + Translations::Get(TranslationKey::threePointsGoToYou);
}

}  // namespace vorlin
