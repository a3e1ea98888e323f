#pragma once

#include <optional>
#include <string>

#include "model/card_value.h"
#include "settings/language.h"

namespace vorlin {

// Card values and suits as words. Serbian inflects: the nominative names the card as subject,
// the accusative as what is taken or played, the instrumental as what one takes with. English
// has one form for the first two and "with " before it for the third. A value or suit outside
// its enumeration yields the empty text.

// In the given language; the suit's word is empty for an absent suit.
std::string GetNominative(Language language, CardValue value);
std::string GetAccusative(Language language, CardValue value);
std::string GetInstrumental(Language language, CardValue value);
std::string GetSuitTranslation(Language language, std::optional<CardSuit> suit);

}  // namespace vorlin
