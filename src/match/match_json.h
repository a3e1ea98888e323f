#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "match/match.h"

namespace vorlin {

// A match's position as JSON (the first version of the saved game): every field but the game's
// record by name, cards by their codes ("10-D"), seats and the variant by
// their names, an absent seat as null. A version number leads, for readers of later versions.
inline constexpr int matchFormatVersion = 1;

nlohmann::json MatchToJson(const Match& match);

// The match written by MatchToJson. Anything else (a missing or mistyped field, an unknown code
// or name, a negative count) is refused whole, with the reason.
struct MatchReading {
    std::optional<Match> match;
    std::string error;
};
MatchReading MatchFromJson(const nlohmann::json& json);

}  // namespace vorlin
