#include "rules/random_source.h"

#include <array>
#include <cstdint>

namespace vorlin {

RandomEngine MakeSeededEngine() {
    std::random_device device;
    std::array<std::random_device::result_type, 8> words{};
    for (auto& word : words) word = device();
    std::seed_seq seed(words.begin(), words.end());
    return RandomEngine(seed);
}

RandomEngine& SharedRandomEngine() {
    thread_local RandomEngine engine = MakeSeededEngine();
    return engine;
}

std::size_t RandomIndex(RandomEngine& random, std::size_t count) {
    static_assert(RandomEngine::min() == 0 && RandomEngine::max() == UINT64_MAX);
    const auto range = static_cast<std::uint64_t>(count);
    // The outputs below `rejected` are drawn again: what remains is a whole number of ranges,
    // so that every index is equally likely.
    const std::uint64_t rejected = (0 - range) % range;
    std::uint64_t drawn = random();
    while (drawn < rejected) drawn = random();
    return static_cast<std::size_t>(drawn % range);
}

}  // namespace vorlin
