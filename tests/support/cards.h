#pragma once

#include <initializer_list>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "model/card.h"

namespace vorlin {

// Failing expectations print cards by their code ("10-D") rather than as raw bytes.
inline void PrintTo(const Card& card, std::ostream* os) {
    *os << card.GetCardString();
}

namespace test {

// A card from its code, e.g. "10-D", "A-S"; "A-" is a suitless ace. A code that does not read
// back the same (a typo such as "11-S" would decode as a king) is an error in the test.
inline Card C(const std::string& code) {
    const std::optional<Card> card = Card::GetCardFromString(code);
    if (!card || card->GetCardString() != code) {
        throw std::invalid_argument("not a card code: " + code);
    }
    return *card;
}

inline Cards Cs(std::initializer_list<const char*> codes) {
    Cards cards;
    for (const char* code : codes) cards.push_back(C(code));
    return cards;
}

}  // namespace test
}  // namespace vorlin
