/*
 * Builds the status texts by joining translated fragments with card names, the opponent's name and
 * suits. The larger messages are made of the smaller ones: a turn message starts with the last
 * card before the first move, and the user's turn message later starts with the last move, which
 * leads through the move description to the wording of a take. An empty string means there is
 * nothing to say, and callers append it as it is. No state is kept between calls.
 */
#include "game/move_descriptions.h"

#include "text/card_wording.h"
#include "text/string_extension.h"
#include "text/translations.h"

namespace vorlin {

namespace {

// An optional without a seat compares unequal to bottom, so no seat counts as not the user.
bool IsUser(std::optional<Position> seat) {
    return seat == Position::bottom;
}

// Two to ten by their mark; ace, jack, queen and king by their word.
std::string WordInList(Language language, const Card& card) {
    return card.GetTableValue(true) <= 10 ? Card::GetPlainMark(card.value)
                                          : GetAccusative(language, card.value);
}

// "2, 4 and 6": the cards in canonical order, the special ones with their suit.
std::string ListOfTakenCards(Language language, const Cards& cards) {
    const Cards sorted = Card::SortCards(cards);
    const std::size_t count = sorted.size();
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += WordInList(language, sorted[i]) + GetSuitDescriptionIfNeeded(language, sorted[i]);
        // For three cards, i = 0 adds a comma, i = 1 adds the "and", and i = 2 adds nothing.
        // Adding 2 to i, not subtracting it from count, matters for a single card: the unsigned
        // count - 2 would wrap to a huge number.
        if (i + 2 < count) {
            text += ", ";
        } else if (i + 2 == count) {
            text += " " + Translations::Get(TranslationKey::and_, language) + " ";
        }
    }
    return text;
}

std::string DescribeTake(Language language, const Card& played, const Cards& taken) {
    std::string text = Translations::Get(TranslationKey::opponentTook, language);
    // No space is put after the opening words, so the translation has to end with one.
    text += taken.size() == 1 ? GetAccusative(language, taken.front().value) +
                                    GetSuitDescriptionIfNeeded(language, taken.front())
                              : ListOfTakenCards(language, taken);
    // A single card taken with an ordinary card does not name the played card.
    const std::string playedSuit = GetSuitDescriptionIfNeeded(language, played);
    // A seven taken with a seven names only the card taken. A ten of hearts taken with the ten of
    // diamonds also names the played card, because its suit text is not empty.
    if (taken.size() > 1 || !playedSuit.empty()) {
        text += " " + GetInstrumental(language, played.value) + playedSuit;
    }
    return text + ".";
}

}  // namespace

std::string GetLastCardInDeckMessage(Language language, const Cards& deck) {
    // back() needs a card to return, so an empty deck has to leave here.
    if (deck.empty()) return {};
    const Card& last = deck.back();
    return Translations::Get(TranslationKey::lastCardInDeck, language) + " " +
           GetNominative(language, last.value) + " " + GetSuitTranslation(language, last.suit) +
           ".";
}

std::string GetDealerMessage(Language language, std::optional<Position> playerOnGameTurn,
                             const Players& players) {
    // The player who leads does not deal.
    if (IsUser(playerOnGameTurn)) {
        return Translations::Get(TranslationKey::dealerIs, language) + " " + players.top.name + ".";
    }
    // Also reached when no seat is set: the user is then named as the dealer.
    return Translations::Get(TranslationKey::youAreDealer, language);
}

std::string GetShufflingMessage(Language language, std::optional<Position> playerOnGameTurn,
                                const Players& players) {
    return GetDealerMessage(language, playerOnGameTurn, players) + " " +
           Translations::Get(TranslationKey::shufflingCards, language);
}

std::string GetSuitDescriptionIfNeeded(Language language, const Card& card) {
    const bool tenOfDiamonds = card.value == CardValue::ten && card.suit == CardSuit::diamonds;
    const bool twoOfClubs = card.value == CardValue::two && card.suit == CardSuit::clubs;
    if (!tenOfDiamonds && !twoOfClubs) return {};
    // The leading space lets callers append the suit straight to the card's word, and append
    // nothing for an ordinary card.
    return " " + GetSuitTranslation(language, card.suit);
}

std::string GetOpponentMoveDescription(Language language, const Move& move) {
    if (IsUser(move.player)) return {};
    if (move.IsDiscard()) {
        // A discard is named by value only, even for the two special cards.
        return Translations::Get(TranslationKey::opponentPlayed, language) +
               GetAccusative(language, move.card.value) + ".";
    }
    // The dereference relies on IsDiscard being true for a move without taken cards.
    return DescribeTake(language, move.card, *move.takenCards);
}

std::string GetLastMoveDescription(Language language, const Moves& moves) {
    if (moves.empty()) return {};
    return GetOpponentMoveDescription(language, moves.back());
}

std::string GetTopPlayerOnMoveMessage(Language language, const Moves& moves, const Cards& deck,
                                      const Players& players) {
    const std::string prefix = moves.empty() ? GetLastCardInDeckMessage(language, deck) + " " : "";
    // The name and the translated words are joined directly, so the translation has to begin with
    // its own space.
    return prefix + players.top.name + Translations::Get(TranslationKey::onMove, language) + ".";
}

std::string GetUserOnMoveMessage(Language language, const Moves& moves, const Cards& deck) {
    const std::string prefix = moves.empty() ? GetLastCardInDeckMessage(language, deck)
                                             : GetLastMoveDescription(language, moves);
    return prefix + " " + Translations::Get(TranslationKey::youOnMove, language);
}

std::string GetOpponentNotchMessage(Language language, const Move& move) {
    return Translations::Get(TranslationKey::opponentNotchPointMessage, language) +
           GetOpponentMoveDescription(language, move);
}

// Joins two independent parts: who gets the cards left on the table, and who took more cards. If
// cards were left, the user took last and the opponent took more, the first part speaks of the
// user and the second of the opponent.
std::string GetEndOfDeckSummary(Language language, bool cardsWereLeftOnTable,
                                std::optional<Position> lastTakenBy, const Players& players) {
    const std::string opponentName = StringExtension::UpperCase(players.top.name);
    std::string text;
    // With no last taker there is nobody to name, so this part is left out even if cards remain.
    if (cardsWereLeftOnTable && lastTakenBy) {
        text = IsUser(lastTakenBy)
                   ? Translations::Get(TranslationKey::remainingCardsGoToYou, language) + "! "
                   : Translations::Get(TranslationKey::remainingCardsGoTo, language) + " " +
                         opponentName + ". ";
    }
    if (!players.playerWithMoreCardsTakenPosition) {
        return text + Translations::Get(TranslationKey::evenCardsTaken, language);
    }
    if (*players.playerWithMoreCardsTakenPosition == Position::top) {
        return text + Translations::Get(TranslationKey::threePointsGoTo, language) + " " +
               opponentName + "!";
    }
    return text + Translations::Get(TranslationKey::threePointsGoToYou, language);
}

}  // namespace vorlin
