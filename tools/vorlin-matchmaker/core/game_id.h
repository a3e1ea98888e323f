#pragma once

#include <functional>
#include <string>

#include "rules/random_source.h"

namespace vorlin::matchmaker {

// Makes the id of a new game; called from any thread.
using GameIdMaker = std::function<std::string()>;

// "g" and 20 characters of [A-Za-z0-9]: about 119 random bits, so that two matchmakers, or one
// started again, never make the same id.
std::string RandomGameId(RandomEngine& random);

// Random ids from a generator seeded by the system's entropy, safe to share between threads.
GameIdMaker RandomGameIds();

}  // namespace vorlin::matchmaker
