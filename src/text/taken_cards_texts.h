#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "settings/language.h"

namespace vorlin {

// The line under the title of the taken cards: "Cards: 14 · Points: 6"; without points (the
// opponent's pile) only the count.
std::string GetTakenCardsSummary(std::size_t count, std::optional<int> points, Language language);

// Why the opponent's pile shows only a few cards, and which of them took the others.
std::string GetOpponentLastTakeNote(Language language);

}  // namespace vorlin
