#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "rules/random_source.h"

namespace vorlin {

// A position in [0, count) from the high 32 bits of the engine's output, by multiply and shift:
// the same positions for the same seed whatever the standard library, unlike
// std::uniform_int_distribution. count must be positive and below 2^32; the bias is below
// count / 2^32, far under anything a card game could notice.
inline std::size_t RandomIndex(RandomEngine& random, std::size_t count) {
    const std::uint64_t high = random() >> 32;
    return static_cast<std::size_t>((high * static_cast<std::uint64_t>(count)) >> 32);
}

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
