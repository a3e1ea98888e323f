#pragma once

#include <random>

namespace vorlin {

// Every random draw of the game goes through this engine type, so that tests and self-play can
// inject a seeded one and replay a game.
using RandomEngine = std::mt19937_64;

// A fresh engine seeded from the system's entropy source: never the same sequence twice.
RandomEngine MakeSeededEngine();

// A process-wide engine seeded once from the system's entropy source.
RandomEngine& SharedRandomEngine();

}  // namespace vorlin
