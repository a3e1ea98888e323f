/*
 * Turns a saved game into a JSON object and back. Writing maps the parts straight to keys; reading
 * takes them one after another and stops at the first that fails, returning its reason instead of
 * a game. The version comes first, since it decides whether the other keys mean anything here. The
 * match is parsed by MatchFromJson, and Inconsistency then judges the assembled game as a whole.
 */
#include "saves/saved_game.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "match/match_json.h"
#include "rules/game_params.h"

namespace vorlin {

namespace {

using nlohmann::json;

constexpr std::size_t kCardsInDeck = 52;
// The table's first cards, then twelve cards to the players at each dealing.
constexpr int kDealingsPerDeck =
    (static_cast<int>(kCardsInDeck) - GameParams::numberOfInitialTableCards) /
    (2 * GameParams::numberOfCardsPerPlayer);

// These names are the stored form of the point, and ParseSavePoint compares against them, so
// renaming one makes files holding the old name unreadable.
constexpr std::string_view ToString(SavePoint point) {
    switch (point) {
        case SavePoint::dealt:
            return "dealt";
        case SavePoint::moved:
            return "moved";
        case SavePoint::counted:
            return "counted";
    }
    return {};
}

// Goes through ToString so that both directions share one spelling. A new point has to be added to
// this list too, or games saved at it are refused on loading.
std::optional<SavePoint> ParseSavePoint(std::string_view name) {
    for (SavePoint point : {SavePoint::dealt, SavePoint::moved, SavePoint::counted}) {
        if (ToString(point) == name) return point;
    }
    return std::nullopt;
}

// The name held in field, when the object has it as a text.
std::optional<std::string> TextField(const json& object, const char* field) {
    const auto found = object.find(field);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// Every card of a deal is somewhere, once: in the deck, a hand, on the table or taken.
bool HoldsOneWholeDeck(const Match& match) {
    Cards all = match.deck;
    for (const TableCard& tableCard : match.tableCards) all.push_back(tableCard.card);
    for (const Player* player : {&match.players.top, &match.players.bottom}) {
        all.insert(all.end(), player->cards.begin(), player->cards.end());
        all.insert(all.end(), player->cardsTaken.begin(), player->cardsTaken.end());
    }
    // The size and the duplicate check work together: 51 different cards fail here, while 52 cards
    // with one of them twice fail below.
    if (all.size() != kCardsInDeck) return false;
    std::vector<std::string> codes;
    for (const Card& card : all) codes.push_back(card.GetCardString());
    // adjacent_find compares neighbours only, so equal codes must first be brought side by side.
    std::sort(codes.begin(), codes.end());
    return std::adjacent_find(codes.begin(), codes.end()) == codes.end();
}

// An empty text means that nothing is wrong; SavedGameFromJson tests for exactly that.
std::string Inconsistency(const SavedGame& saved) {
    const Match& match = saved.match;
    if (!HoldsOneWholeDeck(match)) return "the cards are not those of one deck";
    if (match.currentDealing < 1 || match.currentDealing > kDealingsPerDeck) {
        return "dealing " + std::to_string(match.currentDealing) + " is out of range";
    }
    // After a count the next step is a new deal, so a match without a player on move is accepted
    // at that point alone.
    if (saved.point != SavePoint::counted && !match.playerOnMoveTurn) return "nobody is on move";
    return {};
}

}  // namespace

json SavedGameToJson(const SavedGame& saved) {
    return {{"version", savedGameFormatVersion},
            {"point", ToString(saved.point)},
            {"strength", ToString(saved.strength)},
            {"speed", ToString(saved.speed)},
            {"match", MatchToJson(saved.match)}};
}

SavedGameReading SavedGameFromJson(const json& stored) {
    if (!stored.is_object()) return {std::nullopt, "not an object"};
    const auto version = stored.find("version");
    // The type test has to come before get, which throws on a text. Comparing as long long keeps a
    // number such as 4294967297 from being cut down to 1 and accepted.
    if (version == stored.end() || !version->is_number_integer() ||
        version->get<long long>() != savedGameFormatVersion) {
        return {std::nullopt,
                "unsupported version " +
                    (version == stored.end() ? std::string("(none)") : version->dump())};
    }
    SavedGame saved;
    const std::optional<std::string> point = TextField(stored, "point");
    const std::optional<SavePoint> savePoint = point ? ParseSavePoint(*point) : std::nullopt;
    if (!savePoint) return {std::nullopt, "no save point"};
    saved.point = *savePoint;
    const std::optional<std::string> strength = TextField(stored, "strength");
    const auto opponent = strength ? ParseOpponentStrength(*strength) : std::nullopt;
    if (!opponent) return {std::nullopt, "no opponent strength"};
    saved.strength = *opponent;
    const std::optional<std::string> speed = TextField(stored, "speed");
    const auto pace = speed ? ParseAnimationSpeed(*speed) : std::nullopt;
    if (!pace) return {std::nullopt, "no animation speed"};
    saved.speed = *pace;
    const auto match = stored.find("match");
    if (match == stored.end()) return {std::nullopt, "no match"};
    MatchReading reading = MatchFromJson(*match);
    if (!reading.match) return {std::nullopt, "match: " + reading.error};
    saved.match = std::move(*reading.match);
    // Needs both the point and the match, so it runs once they are filled in.
    if (std::string problem = Inconsistency(saved); !problem.empty()) {
        return {std::nullopt, problem};
    }
    return {std::move(saved), {}};
}

}  // namespace vorlin
