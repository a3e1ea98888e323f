#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "match/match.h"
#include "rules/animation_speed.h"
#include "rules/opponent_strength.h"

namespace vorlin {

// Where in its flow a game was when it was saved: each is a point at which nothing is half
// done, and each says where the flow goes on.
enum class SavePoint {
    dealt,    // a dealing has just ended: the first player of the dealing moves next
    moved,    // a move has just been recorded: the next turn, the next dealing or the count
    counted,  // the deck was counted and the game goes on: the next deck is dealt
};

// A game against the computer as it was at a save point, with what it is played with: the
// computer's strength and the pace, both fixed when the game started.
struct SavedGame {
    Match match;
    SavePoint point = SavePoint::dealt;
    OpponentStrength strength = OpponentStrength::normal;
    AnimationSpeed speed = AnimationSpeed::normal;

    friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

inline constexpr int savedGameFormatVersion = 1;

nlohmann::json SavedGameToJson(const SavedGame& saved);

// The game written by SavedGameToJson. Anything else is refused whole, with the reason: another
// version, a missing or mistyped field, or a match no deal could have led to (cards other than
// the 52 of one deck, a dealing beyond the fourth, nobody on move at a turn).
struct SavedGameReading {
    std::optional<SavedGame> saved;
    std::string error;
};
SavedGameReading SavedGameFromJson(const nlohmann::json& json);

}  // namespace vorlin
