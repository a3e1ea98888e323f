#pragma once

#include <string>

#include "rules/points_breakdown.h"
#include "settings/language.h"

namespace vorlin {

// The end popup's lines beside a player's total, one per line: the deck's card points, the
// most-cards bonus, and the game's notches with their value ("Notches: 2 × 10 = 20").
std::string GetPointsBreakdownText(const PointsBreakdown& breakdown, Language language);

}  // namespace vorlin
