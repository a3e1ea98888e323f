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
Cards CardsField(const nlohmann::json& request, const char* name);

nlohmann::json ToJson(const Card& card);
nlohmann::json ToJson(const Cards& cards);

}  // namespace vorlin::cli
