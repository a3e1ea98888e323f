/*
 * Writes out how a player's points came about, for one deck or over all of them. The numbers
 * arrive already calculated in the deck figures; only the deck and notch sums are added up here.
 */
#include "text/points_breakdown_text.h"

#include "text/translations.h"

namespace vorlin {

namespace {

// Zero stays "0", and a negative number brings its own minus.
std::string Signed(int value) {
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

}  // namespace

std::string GetDeckSplitText(const DeckFigures& deck, std::size_t ordinal, Language language) {
    return std::to_string(ordinal) + ". " +
           Translations::Get(TranslationKey::cardPointsInDeck, language) + ": " +
           std::to_string(deck.cardPoints) + ", " +
           Translations::Get(TranslationKey::mostCardsBonus, language) + ": " +
           Signed(deck.mostCardsBonus);
}

std::string GetTotalReachedText(const std::vector<DeckFigures>& decks, Language language) {
    int deckPoints = 0;
    int notchPoints = 0;
    for (const DeckFigures& deck : decks) {
        deckPoints += deck.deckPoints;
        notchPoints += deck.notchPoints;
    }
    // Taken from the last row and not summed, so the rows must be in playing order.
    const int total = decks.empty() ? 0 : decks.back().runningTotal;
    std::string text = std::to_string(total) + " = " + std::to_string(deckPoints) + " " +
                       Translations::Get(TranslationKey::fromTheDecks, language);
    if (notchPoints == 0) return text;
    return text + " + " + std::to_string(notchPoints) + " " +
           Translations::Get(TranslationKey::fromNotches, language);
}

}  // namespace vorlin
