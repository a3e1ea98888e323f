/*
 * Writes cards and moves as JSON and reads them back, throwing Refusal at the first thing that
 * does not fit. Members are fetched through Field, and their type is tested before they are
 * converted.
 */
#include "match/strict_json.h"

namespace vorlin::strict_json {

using nlohmann::json;

json CardsJson(const Cards& cards) {
    json codes = json::array();
    for (const Card& card : cards) codes.push_back(card.GetCardString());
    return codes;
}

json MoveJson(const Move& move) {
    json stored = {{"player", ToString(move.player)}, {"card", move.card.GetCardString()}};
    // A discard has no key at all, while a take of no cards keeps an empty list, so IsDiscard
    // gives the same answer after reading back.
    if (move.takenCards) stored["takenCards"] = CardsJson(*move.takenCards);
    return stored;
}

// The result refers into the object passed in, so that object must outlive it.
const json& Field(const json& object, const char* name) {
    if (!object.is_object())
        throw Refusal("an object was expected where " + std::string(name) + " should be");
    const auto found = object.find(name);
    if (found == object.end()) throw Refusal("no " + std::string(name));
    return *found;
}

bool Flag(const json& object, const char* name) {
    const json& value = Field(object, name);
    if (!value.is_boolean()) throw Refusal(std::string(name) + " is not true or false");
    return value.get<bool>();
}

Card ReadCard(const json& code) {
    // The type is tested first so that a number or null ends in the refusal below, which quotes
    // the value, and not in the library's own type error.
    const std::optional<Card> card =
        code.is_string() ? Card::FromExactCode(code.get<std::string>()) : std::nullopt;
    if (!card) throw Refusal("not a card code: " + code.dump());
    return *card;
}

Position ReadPosition(const json& name) {
    const std::optional<Position> seat =
        name.is_string() ? ParsePosition(name.get<std::string>()) : std::nullopt;
    if (!seat) throw Refusal("not a seat: " + name.dump());
    return *seat;
}

Move ReadMove(const json& stored, Cards (*readCards)(const json& object, const char* name)) {
    Move move(ReadPosition(Field(stored, "player")), ReadCard(Field(stored, "card")), std::nullopt);
    // Without the key the move stays the discard it was built as. A null under the key is not a
    // discard: it goes to readCards.
    if (stored.contains("takenCards")) move.takenCards = readCards(stored, "takenCards");
    return move;
}

}  // namespace vorlin::strict_json
