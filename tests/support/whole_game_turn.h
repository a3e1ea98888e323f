#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

#include "ai/whole_game.h"
#include "match/match.h"
#include "rules/random_source.h"

namespace vorlin::test {

// The first turn of a seeded whole game (trying the next seeds if that game has none) for
// which the condition holds: a real position of play, for saving or continuing.
inline Match TurnOfAWholeGame(std::uint64_t seed,
                              const std::function<bool(const Match&)>& condition,
                              GameType variant = GameType::regular,
                              Position firstPlayer = Position::bottom) {
    for (std::uint64_t game = seed; game < seed + 50; ++game) {
        RandomEngine random(game);
        std::optional<Match> found;
        PlayWholeGame(variant, Seating{}, firstPlayer, random, [&](const Match& match) {
            if (!found && condition(match)) found = match;
        });
        if (found) return *found;
    }
    throw std::logic_error("no such turn");
}

}  // namespace vorlin::test
