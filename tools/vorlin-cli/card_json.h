#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "model/card.h"

namespace vorlin::cli {

// A request that cannot be answered; its message becomes the "error" of the answer line.
struct RequestError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const nlohmann::json& Field(const nlohmann::json& request, const char* name);
std::string TextField(const nlohmann::json& request, const char* name);
Card CardField(const nlohmann::json& request, const char* name);
// At most 52 cards.
Cards CardsField(const nlohmann::json& request, const char* name);

// A text of the request as an answer quotes it: in double quotes, cut after 64 bytes, so that a
// long request is not sent back whole.
std::string Shown(const std::string& text);

nlohmann::json ToJson(const Card& card);
nlohmann::json ToJson(const Cards& cards);

}  // namespace vorlin::cli
