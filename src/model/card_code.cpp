/*
 * Converts cards to and from text codes such as "10-D", and to picture paths. The enum values
 * index the text tables directly, so writing is a lookup and reading is a search through the same
 * tables. FromExactCode builds on the lenient reader and compares its result with the input.
 */
#include <string_view>

#include "model/card.h"

namespace vorlin {

namespace {
// Must stay in the declaration order of CardValue: ten is 9, and "10" stands at index 9.
constexpr std::string_view kMarks[] = {"A", "2", "3",  "4", "5", "6", "7",
                                       "8", "9", "10", "J", "Q", "K"};
// In the declaration order of CardSuit, for the same reason.
constexpr std::string_view kSuitLetters[] = {"S", "H", "D", "C"};
constexpr std::string_view kPicturesFolder = "Images/Deck/";
}  // namespace

std::string Card::GetPlainMark(CardValue value) {
    return IsKnownValue(value) ? std::string(kMarks[static_cast<int>(value)]) : std::string();
}

CardValue Card::GetCardValueByPlainMark(const std::string& value) {
    for (CardValue candidate : kAllCardValues) {
        if (kMarks[static_cast<int>(candidate)] == value) return candidate;
    }
    return CardValue::king;  // no failure result: every unknown mark reads as a king
}

std::string Card::GetSuitLetter(std::optional<CardSuit> suit) {
    if (!suit || !IsKnownSuit(*suit)) return {};
    return std::string(kSuitLetters[static_cast<int>(*suit)]);
}

std::optional<CardSuit> Card::GetSuitByLetter(const std::string& suit) {
    for (CardSuit candidate : kAllCardSuits) {
        if (kSuitLetters[static_cast<int>(candidate)] == suit) return candidate;
    }
    return std::nullopt;
}

// An unknown value or a missing suit leaves its side of the hyphen empty, so a suitless king gives
// "K-".
std::string Card::GetCardString() const {
    return GetPlainMark(value) + "-" + GetSuitLetter(suit);
}

std::optional<Card> Card::GetCardFromString(const std::string& cardString) {
    if (cardString.empty()) return std::nullopt;
    const auto hyphen = cardString.find('-');
    if (hyphen == std::string::npos || cardString.find('-', hyphen + 1) != std::string::npos) {
        return std::nullopt;  // splitting at every hyphen must give exactly two pieces
    }
    return Card(GetCardValueByPlainMark(cardString.substr(0, hyphen)),
                GetSuitByLetter(cardString.substr(hyphen + 1)));
}

std::optional<Card> Card::FromExactCode(const std::string& code) {
    const std::optional<Card> card = GetCardFromString(code);
    // Writing the card back exposes a mark that was only read as a king: "X-D" becomes the king of
    // diamonds, whose code "K-D" differs from the text.
    if (!card || !card->suit || card->GetCardString() != code) return std::nullopt;
    return card;
}

// The queen of hearts gives "Images/Deck/queen_hearts", with no file extension.
std::optional<std::string> Card::GetCardSpritePath(const Card& card) {
    if (!IsKnownValue(card.value) || !card.suit || !IsKnownSuit(*card.suit)) return std::nullopt;
    return std::string(kPicturesFolder) + std::string(ToString(card.value)) + "_" +
           std::string(ToString(*card.suit));
}

}  // namespace vorlin
