#include "card_json.h"

namespace vorlin::cli {

namespace {
Card ParseCard(const nlohmann::json& value, const std::string& where) {
    if (!value.is_string()) throw RequestError(where + " must be a card code such as \"10-D\"");
    const std::optional<Card> card = Card::GetCardFromString(value.get<std::string>());
    if (!card) throw RequestError(where + ": \"" + value.get<std::string>() + "\" is no card code");
    return *card;
}
}  // namespace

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
    Cards cards;
    for (std::size_t i = 0; i < value.size(); ++i) {
        cards.push_back(
            ParseCard(value[i], std::string("\"") + name + "\"[" + std::to_string(i) + "]"));
    }
    return cards;
}

nlohmann::json ToJson(const Card& card) {
    return card.GetCardString();
}

nlohmann::json ToJson(const Cards& cards) {
    nlohmann::json array = nlohmann::json::array();
    for (const Card& card : cards) array.push_back(ToJson(card));
    return array;
}

}  // namespace vorlin::cli
