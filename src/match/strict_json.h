#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "model/card.h"
#include "model/move.h"
#include "model/position.h"

namespace vorlin::strict_json {

// JSON this program wrote, read back strictly: anything else (a missing field, another type,
// an unknown code or name) is refused by throwing Refusal with the reason.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

nlohmann::json CardsJson(const Cards& cards);
// A move: its player, its card and, for a take, the cards taken.
nlohmann::json MoveJson(const Move& move);

const nlohmann::json& Field(const nlohmann::json& object, const char* name);
bool Flag(const nlohmann::json& object, const char* name);
// A card by its exact code ("10-D").
Card ReadCard(const nlohmann::json& code);
Position ReadPosition(const nlohmann::json& name);
// A move as MoveJson writes it; readCards reads its taken cards (the callers bound lists apart).
Move ReadMove(const nlohmann::json& stored,
              Cards (*readCards)(const nlohmann::json& object, const char* name));

}  // namespace vorlin::strict_json
