#pragma once

#include <string_view>
#include <vector>

#include "settings/language.h"

namespace vorlin {

// The opponent names of the language: English names in English, Serbian ones otherwise.
const std::vector<std::string_view>& OpponentNamesFor(Language language);

}  // namespace vorlin
