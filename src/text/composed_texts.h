#pragma once

#include <string>
#include <vector>

#include "settings/app_settings.h"
#include "settings/language.h"

namespace vorlin {

// The texts built at every call from pieces, the current rule values and the support addresses.
std::string GetNoMoreNotchesMessage(Language language);
std::string GetContactMessage(Language language, const AppSettings& settings);
std::string GetFaqMessage(Language language, const AppSettings& settings);
std::string GetRulesMessage(Language language);

// The pieces that GetFaqMessage and GetRulesMessage join with no separator.
std::vector<std::string> GetFaqPieces(Language language, const AppSettings& settings);
std::vector<std::string> GetRulesPieces(Language language);

}  // namespace vorlin
