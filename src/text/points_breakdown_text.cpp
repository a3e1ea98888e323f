/*
 * Joins three labelled lines with line breaks, none after the last; the figures come ready in the
 * breakdown and are only formatted.
 */
#include "text/points_breakdown_text.h"

#include "text/translations.h"

namespace vorlin {

namespace {

std::string Line(TranslationKey key, Language language, const std::string& value) {
    return Translations::Get(key, language) + ": " + value;
}

std::string NotchesValue(const PointsBreakdown& breakdown) {
    // With no notches the product is left out: "0", not "0 × 10 = 0".
    if (breakdown.notches == 0) return "0";
    return std::to_string(breakdown.notches) + " × " + std::to_string(breakdown.notchValue) +
           " = " + std::to_string(breakdown.notchPoints);
}

}  // namespace

std::string GetPointsBreakdownText(const PointsBreakdown& breakdown, Language language) {
    // The sign marks a gain: 3 shows as "+3", no bonus as "0".
    const std::string bonus =
        breakdown.mostCardsBonus > 0 ? "+" + std::to_string(breakdown.mostCardsBonus) : "0";
    return Line(TranslationKey::cardPointsInDeck, language, std::to_string(breakdown.cardPoints)) +
           "\n" + Line(TranslationKey::mostCardsBonus, language, bonus) + "\n" +
           Line(TranslationKey::notchesInGame, language, NotchesValue(breakdown));
}

}  // namespace vorlin
