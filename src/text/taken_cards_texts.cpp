#include "text/taken_cards_texts.h"

#include <algorithm>

#include "text/translations.h"

namespace vorlin {

std::string GetTakenCardsSummary(std::size_t count, std::optional<int> points, Language language) {
    std::string text =
        Translations::Get(TranslationKey::takenCardsCount, language) + ": " + std::to_string(count);
    if (!points) return text;
    return text + " · " + Translations::Get(TranslationKey::takenCardsPoints, language) + ": " +
           std::to_string(*points);
}

std::string GetOpponentLastTakeNote(Language language) {
    // The older text breaks its line for an alert; the note is one paragraph.
    std::string rule = Translations::Get(TranslationKey::cantSeeOpponentCards, language);
    std::replace(rule.begin(), rule.end(), '\n', ' ');
    return rule + " " + Translations::Get(TranslationKey::opponentLastTakeNote, language);
}

}  // namespace vorlin
