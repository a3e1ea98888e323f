/*
 * Reads typed fields out of a JSON request and writes cards back as JSON. The typed readers go
 * through Field, so a missing field gives the same error everywhere, and card codes pass through
 * ParseCard. Any mismatch throws RequestError with the field's name in it.
 */
#include "card_json.h"

namespace vorlin::cli {

namespace {
// As many cards as a deck holds: no table or hand holds more, and the rules' searches grow
// faster than the cards they are given.
constexpr std::size_t kMostCards = 52;

Card ParseCard(const nlohmann::json& value, const std::string& where) {
    if (!value.is_string()) throw RequestError(where + " must be a card code such as \"10-D\"");
    const std::optional<Card> card = Card::GetCardFromString(value.get<std::string>());
    if (!card)
        throw RequestError(where + ": " + Shown(value.get<std::string>()) + " is no card code");
    return *card;
}
}  // namespace

// The reference points into request and is valid only as long as that lives. A field set to null
// counts as present.
const nlohmann::json& Field(const nlohmann::json& request, const char* name) {
    auto found = request.find(name);
    if (found == request.end()) throw RequestError(std::string("missing field \"") + name + "\"");
    return *found;
}

std::string TextField(const nlohmann::json& request, const char* name) {
    const nlohmann::json& value = Field(request, name);
    if (!value.is_string()) throw RequestError(std::string("\"") + name + "\" must be a text");
    return value.get<std::string>();
}

Card CardField(const nlohmann::json& request, const char* name) {
    return ParseCard(Field(request, name), std::string("\"") + name + "\"");
}

Cards CardsField(const nlohmann::json& request, const char* name) {
    const nlohmann::json& value = Field(request, name);
    if (!value.is_array()) throw RequestError(std::string("\"") + name + "\" must be an array");
    // Checked before any card is parsed: 52 pass, 53 are refused. Repeated cards are not refused
    // here.
    if (value.size() > kMostCards) {
        throw RequestError(std::string("\"") + name + "\" holds " + std::to_string(value.size()) +
                           " cards; a deck has " + std::to_string(kMostCards));
    }
    Cards cards;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The index goes into the error text, so a bad third card is reported as "table"[2].
        cards.push_back(
            ParseCard(value[i], std::string("\"") + name + "\"[" + std::to_string(i) + "]"));
    }
    return cards;
}

std::string Shown(const std::string& text) {
    constexpr std::size_t kLongest = 64;
    if (text.size() <= kLongest) return "\"" + text + "\"";
    // A text of 100 bytes shows its first 64 and then its size. The cut counts bytes and may split
    // a UTF-8 character.
    return "\"" + text.substr(0, kLongest) + "\"... (" + std::to_string(text.size()) + " bytes)";
}

nlohmann::json ToJson(const Card& card) {
    return card.GetCardString();
}

nlohmann::json ToJson(const Cards& cards) {
    // Starting from an array makes an empty list come out as [], not null.
    nlohmann::json array = nlohmann::json::array();
    for (const Card& card : cards) array.push_back(ToJson(card));
    return array;
}

}  // namespace vorlin::cli
