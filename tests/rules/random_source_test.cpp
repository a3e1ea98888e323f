#include "rules/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace vorlin {
namespace {

// A seed is a game: these draws are the same on every standard library and processor, and a
// change here changes every seeded game (self-play figures, screenshots, scripts).
TEST(RandomIndex, ASeedGivesTheSameIndicesEverywhere) {
    struct Case {
        std::size_t count;
        std::vector<std::size_t> indices;
    };
    const Case cases[] = {
        {1, {0, 0, 0, 0, 0}},
        {3, {2, 0, 0, 0, 0, 0, 2, 0, 2, 1}},
        {52, {32, 26, 50, 34, 36, 29, 0, 17, 4, 24}},
        {1000, {528, 462, 930, 246, 384, 409, 628, 665, 848, 424}},
    };
    for (const Case& c : cases) {
        RandomEngine random(1);
        std::vector<std::size_t> drawn;
        for (std::size_t i = 0; i < c.indices.size(); ++i)
            drawn.push_back(RandomIndex(random, c.count));
        EXPECT_EQ(drawn, c.indices) << "count " << c.count;
    }
}

TEST(RandomIndex, EveryIndexIsEquallyLikely) {
    RandomEngine random(11);
    std::array<int, 6> seen{};
    constexpr int kDraws = 60'000;
    for (int i = 0; i < kDraws; ++i) ++seen[RandomIndex(random, seen.size())];
    for (int count : seen) EXPECT_NEAR(count, kDraws / 6, 400);
}

// Near the engine's whole range most outputs lie in the uneven last stretch: they are drawn
// again rather than folded onto the low indices.
TEST(RandomIndex, OutputsOfTheUnevenStretchAreDrawnAgain) {
    const std::size_t count = (std::size_t{1} << 63) + 1;
    RandomEngine random(1);
    RandomEngine raw(1);
    const std::uint64_t first = raw();
    ASSERT_LT(first, count - 2) << "the seed's first output lies in the stretch drawn again";
    const std::size_t index = RandomIndex(random, count);
    EXPECT_NE(index, first);
    EXPECT_LT(index, count);
    int low = 0;
    for (int i = 0; i < 1000; ++i) low += RandomIndex(random, count) < count / 2;
    EXPECT_NEAR(low, 500, 80);
}

}  // namespace
}  // namespace vorlin
