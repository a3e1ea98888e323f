#pragma once

#include <cstdint>

namespace vorlin {

// What ResetGame clears: a whole new game, or the next single game within it.
enum class GamePhase : std::int32_t { entire, single };

}  // namespace vorlin
