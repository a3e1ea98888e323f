#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "saves/game_record.h"

namespace vorlin {

// A game record as JSON: the names and seats by name, each single game as its deck (card codes,
// "10-D") and its moves ({"player", "card", "takenCards"}, no takenCards for a card put down).
nlohmann::json GameRecordToJson(const GameRecord& record);

// The record written by GameRecordToJson, read strictly but not judged by the rules (replaying
// does that): a missing or mistyped field, an unknown code or name, a name longer than
// kLongestName, more than kMostSingleGames single games, a deck longer than one or more moves
// than a deck has cards is refused whole, with the reason.
struct GameRecordReading {
    std::optional<GameRecord> record;
    std::string error;
};
GameRecordReading GameRecordFromJson(const nlohmann::json& json);

}  // namespace vorlin
