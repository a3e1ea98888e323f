#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "match/match.h"
#include "rules/animation_speed.h"
#include "rules/opponent_strength.h"
#include "saves/save_point.h"

namespace vorlin {

// A game against the computer as it was at a save point, with what it is played with: the
// computer's strength and the pace, both fixed when the game started.
struct SavedGame {
    Match match;
    SavePoint point = SavePoint::dealt;
    OpponentStrength strength = OpponentStrength::normal;
    AnimationSpeed speed = AnimationSpeed::normal;

    friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

// Version 2 holds the game's record (saves/game_record.h); version 1 held the match itself.
inline constexpr int savedGameFormatVersion = 2;
inline constexpr int firstSavedGameFormatVersion = 1;

// The save of the game's record. A match that holds no whole record (one continued from a save
// of the first version) is written as it was read: the match itself, in version 1.
nlohmann::json SavedGameToJson(const SavedGame& saved);

// The game written by SavedGameToJson, rebuilt by replaying its record. Anything else is refused
// whole, with the reason: another version, a missing or mistyped field, a record the rules could
// not have played (saves/record_replay.h), or, in version 1, a match no game could have left
// (saves/first_version_bounds.h) or whose current single game does not replay
// (saves/first_version_replay.h).
struct SavedGameReading {
    std::optional<SavedGame> saved;
    std::string error;
};
SavedGameReading SavedGameFromJson(const nlohmann::json& json);

}  // namespace vorlin
