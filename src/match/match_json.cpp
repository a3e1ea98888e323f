/*
 * Turns a match into JSON and back. Writing goes through the match's getters; reading runs the
 * other way, filling a MatchParts field by field and handing it to Match::FromParts, which decides
 * whether the parts make a match. The readers give up by throwing Refusal, so none of them returns
 * an error, and MatchFromJson catches it and turns it into a reading with a reason and no match.
 * The keys are spelled out on both sides, so a field renamed or added in the writers needs the
 * same change in ReadMatch or ReadPlayer.
 */
#include "match/match_json.h"

#include "match/strict_json.h"

namespace vorlin {

namespace {

using nlohmann::json;
using namespace strict_json;

// Both branches are wrapped in json because a conditional needs one common type. ReadSeat turns
// the null back into an absent seat.
json Seat(std::optional<Position> seat) {
    return seat ? json(ToString(*seat)) : json(nullptr);
}

// The braces become an object because each element is a pair led by a string; one element of
// another shape would turn the whole list into an array.
json PlayerJson(const Player& player) {
    return {{"cards", CardsJson(player.cards)},
            {"singleGamePoints", player.singleGamePoints},
            {"allGamesPoints", player.allGamesPoints},
            {"cardsTaken", CardsJson(player.cardsTaken)},
            {"notches", player.notches},
            {"canScoreNotches", player.canScoreNotches},
            {"name", player.name}};
}

// --- reading ---

// A whole number within the range of the game's counters.
int Integer(const json& value, const std::string& what) {
    // The limit fits a 32-bit int, so the final conversion loses nothing: 1000000000 passes and
    // 1000000001 is refused. A fraction such as 1.5, or a number in quotes, fails both integer
    // tests and is refused too.
    constexpr long long kLimit = 1'000'000'000;
    // A number above the signed range is held unsigned and would wrap as long long.
    const bool inRange =
        value.is_number_unsigned()
            ? value.get<unsigned long long>() <= static_cast<unsigned long long>(kLimit)
            : value.is_number_integer() && value.get<long long>() >= -kLimit &&
                  value.get<long long>() <= kLimit;
    if (!inRange) throw Refusal(what + " is not a number");
    return value.get<int>();
}

// The name serves both as the key and as the label in the refusal. Zero is accepted.
int Count(const json& object, const char* name) {
    const int count = Integer(Field(object, name), name);
    if (count < 0) throw Refusal(std::string(name) + " is negative");
    return count;
}

std::string Text(const json& object, const char* name) {
    const json& value = Field(object, name);
    if (!value.is_string()) throw Refusal(std::string(name) + " is not a text");
    return value.get<std::string>();
}

// Keeps the stored order. One bad code throws out of the loop, so a caller never gets part of a
// list.
Cards ReadCards(const json& object, const char* name) {
    const json& codes = Field(object, name);
    if (!codes.is_array()) throw Refusal(std::string(name) + " is not a list of cards");
    Cards cards;
    for (const json& code : codes) cards.push_back(ReadCard(code));
    return cards;
}

// Only a written null means no seat; a missing key is already refused by Field.
std::optional<Position> ReadSeat(const json& object, const char* name) {
    const json& value = Field(object, name);
    if (value.is_null()) return std::nullopt;
    return ReadPosition(value);
}

// A refusal midway leaves the player partly filled. That does no harm because ReadMatch passes in
// its own local parts, which are dropped when the exception leaves it.
void ReadPlayer(const json& stored, Player& player) {
    player.cards = ReadCards(stored, "cards");
    const json& points = Field(stored, "singleGamePoints");
    if (!points.is_array()) throw Refusal("singleGamePoints is not a list");
    player.singleGamePoints.clear();
    for (const json& value : points) {
        player.singleGamePoints.push_back(Integer(value, "a single game's points"));
    }
    player.allGamesPoints = Integer(Field(stored, "allGamesPoints"), "allGamesPoints");
    player.cardsTaken = ReadCards(stored, "cardsTaken");
    player.notches = Count(stored, "notches");
    player.canScoreNotches = Flag(stored, "canScoreNotches");
    player.name = Text(stored, "name");
}

Match ReadMatch(const json& stored) {
    // Checked before any other field, so a save of another version is refused for its version and
    // not for a field that differs.
    if (Integer(Field(stored, "version"), "version") != matchFormatVersion) {
        throw Refusal("unsupported version " + Field(stored, "version").dump());
    }
    MatchParts match;
    const std::optional<GameType> variant = ParseGameType(Text(stored, "variant"));
    if (!variant) throw Refusal("unknown variant");
    match.variant = *variant;
    const json& players = Field(stored, "players");
    ReadPlayer(Field(players, "top"), match.players.top);
    ReadPlayer(Field(players, "bottom"), match.players.bottom);
    match.players.playerWithMoreCardsTakenPosition =
        ReadSeat(players, "playerWithMoreCardsTakenPosition");
    match.deck = ReadCards(stored, "deck");
    const json& table = Field(stored, "tableCards");
    if (!table.is_array()) throw Refusal("tableCards is not a list");
    for (const json& tableCard : table) {
        match.tableCards.emplace_back(ReadCard(Field(tableCard, "card")),
                                      Flag(tableCard, "isSelected"));
    }
    const json& moves = Field(stored, "moves");
    if (!moves.is_array()) throw Refusal("moves is not a list");
    // Taken cards go through the same reader as the hands and the deck, so a bad list is refused
    // in the same words.
    for (const json& move : moves) match.moves.push_back(ReadMove(move, ReadCards));
    match.lastTakenBy = ReadSeat(stored, "lastTakenBy");
    match.playerOnGameTurn = ReadSeat(stored, "playerOnGameTurn");
    match.playerOnMoveTurn = ReadSeat(stored, "playerOnMoveTurn");
    match.currentDealing = Count(stored, "currentDealing");
    std::string error;
    // The parts are moved from here and must not be used afterwards. An empty result joins the
    // other refusals, with FromParts' own reason.
    std::optional<Match> read = Match::FromParts(std::move(match), &error);
    if (!read) throw Refusal(error);
    return *std::move(read);
}

}  // namespace

json MatchToJson(const Match& match) {
    // Started as an array because a default json is null: an empty table must be written as [], or
    // ReadMatch would refuse it as not a list. The same holds for the moves below.
    json table = json::array();
    for (const TableCard& tableCard : match.GetTableCards()) {
        table.push_back(
            {{"card", tableCard.card.GetCardString()}, {"isSelected", tableCard.isSelected}});
    }
    json moves = json::array();
    for (const Move& move : match.GetMoves()) moves.push_back(MoveJson(move));
    return {{"version", matchFormatVersion},
            {"variant", ToString(match.GetVariant())},
            {"players",
             {{"top", PlayerJson(match.GetPlayers().top)},
              {"bottom", PlayerJson(match.GetPlayers().bottom)},
              {"playerWithMoreCardsTakenPosition",
               Seat(match.GetPlayers().playerWithMoreCardsTakenPosition)}}},
            {"deck", CardsJson(match.GetDeck())},
            {"tableCards", std::move(table)},
            {"moves", std::move(moves)},
            {"lastTakenBy", Seat(match.GetLastTakenBy())},
            {"playerOnGameTurn", Seat(match.GetPlayerOnGameTurn())},
            {"playerOnMoveTurn", Seat(match.GetPlayerOnMoveTurn())},
            {"currentDealing", match.GetCurrentDealing()}};
}

// Refusal and the library's exception share no base but std::exception, so each needs its own
// catch. The library can still throw while a refusal is being worded, since dump rejects text that
// is not valid UTF-8. Other exceptions, such as a failed allocation, pass through to the caller.
MatchReading MatchFromJson(const json& stored) {
    try {
        return {ReadMatch(stored), {}};
    } catch (const Refusal& refusal) {
        return {std::nullopt, refusal.what()};
    } catch (const json::exception& error) {
        return {std::nullopt, error.what()};
    }
}

}  // namespace vorlin
