#pragma once

#include <cstdint>

#include "ai/chosen_move.h"
#include "ai/player_view.h"
#include "ai/strong_player.h"

namespace vorlin {

// The first strong level, kept unchanged as the reference every later change of the strong
// level is measured against (self-play's strong-1, the benchmark): it tries each card only with
// its largest take, or put down when it takes nothing, and plays every candidate out on the
// same guesses as many times as the search allows. Of the search it reads only the guesses'
// bounds and the budget of played-out moves.
inline constexpr StrongSearch kFirstStrongSearch{120, 32, 14000, 0};

ChosenMove ChooseFirstStrongMove(const PlayerView& view, std::uint64_t seed,
                                 const StrongSearch& search = kFirstStrongSearch);

}  // namespace vorlin
