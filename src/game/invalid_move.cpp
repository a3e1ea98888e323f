/*
 * Words a refused take in two ways: a sentence in the user's language with the cards sorted, and a
 * compact line of marks that keeps the order given.
 */
#include "game/invalid_move.h"

#include "text/card_wording.h"
#include "text/translations.h"

namespace vorlin {

std::string GetErrorMessageForInvalidMove(Language language, const Card& selectedCard,
                                          const Cards& selectedTableCards) {
    const Cards sorted = Card::SortCards(selectedTableCards);
    const std::size_t count = sorted.size();
    std::string text = Translations::Get(TranslationKey::youCantTake, language);
    for (std::size_t i = 0; i < count; ++i) {
        text += " " + GetAccusative(language, sorted[i].value);
        // Of three cards, the first gets a comma, the second the joining word, the last nothing.
        // Adding to i avoids count - 2, which would wrap round for a single card.
        if (i + 2 == count) {
            text += " " + Translations::Get(TranslationKey::and_, language);
        } else if (i + 2 < count) {
            text += ",";
        }
    }
    text += " " + GetInstrumental(language, selectedCard.value) + ".";
    return text + "\n\n" + Translations::Get(TranslationKey::invalidMoveSuffix, language);
}

std::string GetInvalidMoveRecordText(const Card& selectedCard, const Cards& selectedTableCards) {
    std::string text;
    // Each mark brings its own trailing space, so the arrow starts without one.
    for (const Card& card : selectedTableCards) text += Card::GetPlainMark(card.value) + " ";
    return text + "=> " + Card::GetPlainMark(selectedCard.value);
}

}  // namespace vorlin
