#pragma once

#include <cstddef>
#include <cstdint>

namespace vorlin {

// The chances of the strong player's playouts: a small engine (splitmix64) that costs nothing to
// seed or to copy, as every guess hands each candidate the same chances afresh. Its output is
// fixed by its arithmetic alone, so a seed replays the same games everywhere.
class PlayoutChances {
  public:
    explicit PlayoutChances(std::uint64_t seed) : state_(seed) {}

    std::uint64_t operator()() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // An index below count (count > 0); the bias of the remainder is far below a hand's size.
    std::size_t Index(std::size_t count) { return static_cast<std::size_t>((*this)() % count); }

  private:
    std::uint64_t state_;
};

}  // namespace vorlin
