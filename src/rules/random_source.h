#pragma once

#include <cstddef>
#include <random>

namespace vorlin {

// Every random draw of the game goes through this engine type, so that tests and self-play can
// inject a seeded one and replay a game. Its output is fixed by the C++ standard.
using RandomEngine = std::mt19937_64;

// A fresh engine seeded from the system's entropy source: never the same sequence twice.
RandomEngine MakeSeededEngine();

// A process-wide engine seeded once from the system's entropy source.
RandomEngine& SharedRandomEngine();

// An evenly drawn index below count (count > 0). The standard's distributions are free to map
// the engine's output differently on each standard library, so a seed would give other games
// with libc++ than with libstdc++; every draw that a seed must replay goes through this. Defined
// once, for every module: with a second definition the inliner would choose between them, and an
// optimised build would play other games than an unoptimised one.
std::size_t RandomIndex(RandomEngine& random, std::size_t count);

}  // namespace vorlin
