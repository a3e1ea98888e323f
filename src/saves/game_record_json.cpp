/*
 * Writes a game record as JSON and reads one back. Writing copies the fields out as they stand,
 * while reading goes through small functions that throw a Refusal at the first thing that does not
 * fit. GameRecordFromJson catches it at the outside and turns it into the error text, so a
 * half-read record never reaches the caller. Only shape and size are judged here: a deck that
 * holds a card twice gets through.
 */
#include "saves/game_record_json.h"

#include "match/strict_json.h"

namespace vorlin {

namespace {

using nlohmann::json;
using namespace strict_json;

constexpr std::size_t kCardsInDeck = 52;

json SingleGameJson(const PlayedDeck& played) {
    json moves = json::array();
    for (const Move& move : played.moves) moves.push_back(MoveJson(move));
    // nlohmann::json makes an object of a braced list when every entry is a pair that begins with
    // a text.
    return {{"deck", CardsJson(played.shuffled)}, {"moves", std::move(moves)}};
}

// --- reading ---

// A list of at most most entries.
const json& List(const json& object, const char* name, std::size_t most) {
    const json& list = Field(object, name);
    if (!list.is_array()) throw Refusal(std::string(name) + " is not a list");
    // Checked before an entry is read: 53 card codes are refused without looking at one of them.
    if (list.size() > most) {
        throw Refusal(std::string(name) + " holds " + std::to_string(list.size()) +
                      " entries, more than " + std::to_string(most));
    }
    return list;
}

std::string Name(const json& object, const char* name) {
    const json& value = Field(object, name);
    if (!value.is_string()) throw Refusal(std::string(name) + " is not a text");
    // The size is in bytes, so a letter outside ASCII counts for two or more in UTF-8. get_ref
    // looks at the text without copying it.
    if (value.get_ref<const std::string&>().size() > kLongestName) {
        throw Refusal(std::string(name) + " is longer than " + std::to_string(kLongestName) +
                      " bytes");
    }
    return value.get<std::string>();
}

Cards ReadCards(const json& object, const char* name) {
    Cards cards;
    for (const json& code : List(object, name, kCardsInDeck)) cards.push_back(ReadCard(code));
    return cards;
}

PlayedDeck ReadSingleGame(const json& stored) {
    PlayedDeck played;
    played.shuffled = ReadCards(stored, "deck");
    for (const json& move : List(stored, "moves", kCardsInDeck)) {
        // ReadCards is handed on so that a move's own card list falls under the same limit as a
        // deck.
        played.moves.push_back(ReadMove(move, ReadCards));
    }
    return played;
}

GameRecord ReadRecord(const json& stored) {
    GameRecord record;
    const json& variant = Field(stored, "variant");
    // Asking first whether it is a text lets a number end in the same refusal as an unknown name,
    // not in the library's type error.
    const std::optional<GameType> type =
        variant.is_string() ? ParseGameType(variant.get<std::string>()) : std::nullopt;
    if (!type) throw Refusal("unknown variant");
    record.variant = *type;
    record.userName = Name(stored, "userName");
    record.opponentName = Name(stored, "opponentName");
    record.firstLeader = ReadPosition(Field(stored, "firstLeader"));
    record.userHandSorted = Flag(stored, "userHandSorted");
    const json& games = List(stored, "singleGames", kMostSingleGames);
    for (std::size_t index = 0; index < games.size(); ++index) {
        try {
            record.singleGames.push_back(ReadSingleGame(games[index]));
        } catch (const Refusal& refusal) {
            // Index 0 is reported as single game 1. A json::exception is no Refusal and passes by
            // without the number.
            throw Refusal("single game " + std::to_string(index + 1) + ": " + refusal.what());
        }
    }
    return record;
}

}  // namespace

json GameRecordToJson(const GameRecord& record) {
    json games = json::array();
    for (const PlayedDeck& played : record.singleGames) games.push_back(SingleGameJson(played));
    return {
        {"variant", ToString(record.variant)},     {"userName", record.userName},
        {"opponentName", record.opponentName},     {"firstLeader", ToString(record.firstLeader)},
        {"userHandSorted", record.userHandSorted}, {"singleGames", std::move(games)}};
}

GameRecordReading GameRecordFromJson(const json& stored) {
    try {
        return {ReadRecord(stored), {}};
    } catch (const Refusal& refusal) {
        return {std::nullopt, refusal.what()};
    } catch (const json::exception& error) {
        return {std::nullopt, error.what()};
    }
}

}  // namespace vorlin
