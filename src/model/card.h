#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/card_value.h"

namespace vorlin {

// A playing card. Every card of a deck has a suit; a suitless card only comes from decoding a
// code whose suit letter is unknown.
struct Card {
    CardValue value = CardValue::ace;
    std::optional<CardSuit> suit;

    Card() = default;
    Card(CardValue value, std::optional<CardSuit> suit) : value(value), suit(suit) {}

    // The card's value in sums: jack 12, queen 13, king 14, ace 1 or 11.
    int GetTableValue(bool aceIsBig) const;
    // Points counted for taken cards.
    int GetPointsValue() const;
    // Same value and same suit, a missing suit counting as a suit of its own.
    bool EqualTo(const Card& card) const;
    bool operator==(const Card& card) const { return EqualTo(card); }

    static std::vector<Card> SortCards(const std::vector<Card>& cards);
    static std::vector<Card> FilterCardsByValue(const std::vector<Card>& cards, CardValue value);
    static std::vector<Card> SortValueBySuit(const std::vector<Card>& cards);

    // Text codes and pictures (card_code.cpp).
    static std::string GetPlainMark(CardValue value);
    static CardValue GetCardValueByPlainMark(const std::string& value);
    static std::string GetSuitLetter(std::optional<CardSuit> suit);
    static std::optional<CardSuit> GetSuitByLetter(const std::string& suit);
    std::string GetCardString() const;
    static std::optional<Card> GetCardFromString(const std::string& cardString);
    // A card of a deck whose code is exactly the text. GetCardFromString reads any unknown mark
    // as a king and an unknown letter as no suit; neither may pass as a card read from outside.
    static std::optional<Card> FromExactCode(const std::string& code);
    // The resource path of the card's picture; none for a suitless card.
    static std::optional<std::string> GetCardSpritePath(const Card& card);
};

using Cards = std::vector<Card>;

}  // namespace vorlin
