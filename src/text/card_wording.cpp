/*
 * Turns card values and suits into words. The three value functions share one bounds-checked table
 * lookup and differ only in the column they read, while suits go through the translation table. A
 * value outside the enumeration never reaches an array; it ends as empty text.
 */
#include "text/card_wording.h"

#include <string_view>

#include "text/translations.h"

namespace vorlin {

namespace {

struct ValueWords {
    // Number cards keep their digit here but are spelled out in the other two cases: "2", then
    // "dvojku" and "dvojkom".
    std::string_view serbianNominative;
    std::string_view serbianAccusative;
    std::string_view serbianInstrumental;
    std::string_view english;
};

// Indexed by CardValue.
constexpr ValueWords kValueWords[] = {
    {"kec", "keca", "kecom", "ace"},           {"2", "dvojku", "dvojkom", "2"},
    {"3", "trojku", "trojkom", "3"},           {"4", "četvorku", "četvorkom", "4"},
    {"5", "peticu", "peticom", "5"},           {"6", "šesticu", "šesticom", "6"},
    {"7", "sedmicu", "sedmicom", "7"},         {"8", "osmicu", "osmicom", "8"},
    {"9", "devetku", "devetkom", "9"},         {"10", "desetku", "desetkom", "10"},
    {"žandar", "žandara", "žandarom", "jack"}, {"kraljica", "kraljicu", "kraljicom", "queen"},
    {"kralj", "kralja", "kraljem", "king"},
};

// Indexed by CardSuit.
constexpr TranslationKey kSuitKeys[] = {TranslationKey::spades, TranslationKey::hearts,
                                        TranslationKey::diamonds, TranslationKey::clubs};

// Points into the static table, so the result needs no freeing; callers must test it for null
// before reading a column.
const ValueWords* WordsOf(CardValue value) {
    return IsKnownValue(value) ? &kValueWords[static_cast<int>(value)] : nullptr;
}

}  // namespace

std::string GetNominative(Language language, CardValue value) {
    const ValueWords* words = WordsOf(value);
    if (words == nullptr) return {};
    return std::string(language == Language::serbian ? words->serbianNominative : words->english);
}

std::string GetAccusative(Language language, CardValue value) {
    const ValueWords* words = WordsOf(value);
    if (words == nullptr) return {};
    return std::string(language == Language::serbian ? words->serbianAccusative : words->english);
}

std::string GetInstrumental(Language language, CardValue value) {
    const ValueWords* words = WordsOf(value);
    if (words == nullptr) return {};
    if (language == Language::serbian) return std::string(words->serbianInstrumental);
    // A seven gives "with 7"; the Serbian form needs no preposition, because the case ending
    // carries it.
    return "with " + std::string(words->english);
}

std::string GetSuitTranslation(Language language, std::optional<CardSuit> suit) {
    // The optional is tested first, because reading an empty one is undefined.
    if (!suit || !IsKnownSuit(*suit)) return {};
    return Translations::Get(kSuitKeys[static_cast<int>(*suit)], language);
}

}  // namespace vorlin
