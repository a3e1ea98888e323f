#pragma once

#include <cstddef>
#include <utility>

#include "rules/random_source.h"

namespace vorlin {

// Draws of the computer built on RandomIndex, so that a seed plays the same moves everywhere.

// Whether an event of the given chance out of 100 happens.
inline bool RandomChance(RandomEngine& random, int percent) {
    return static_cast<int>(RandomIndex(random, 100)) < percent;
}

// Fisher-Yates over the positions [first, last), with RandomIndex.
template <typename Iterator>
void ShuffleRange(Iterator first, Iterator last, RandomEngine& random) {
    const auto count = static_cast<std::size_t>(last - first);
    for (std::size_t i = count; i > 1; --i) {
        const std::size_t j = RandomIndex(random, i);
        std::swap(first[static_cast<std::ptrdiff_t>(i - 1)], first[static_cast<std::ptrdiff_t>(j)]);
    }
}

}  // namespace vorlin
