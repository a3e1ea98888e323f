#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/db/snapshot.h"

namespace vorlin {

// Why a stored counter was counted as 0: what it holds is no count we can hold.
enum class CounterDamage {
    none,
    notAnInteger,  // a text that is no decimal integer, a fraction, a flag, a node
    beyond64Bits,  // an integer past what 64 signed bits hold
    negative,      // a counter never goes below 0
};

struct CounterIncrement {
    std::int64_t next = 1;
    CounterDamage damage = CounterDamage::none;
};

// The counter's next value from what it holds (null when absent): the stored integer, or its
// decimal text, plus one. A damaged value counts as 0, so its next value is 1. It stays within
// the 32-bit range: a stored count beyond it, as an older version could leave, counts from its
// end, and the largest value stays as it is.
CounterIncrement IncrementedCounter(const engine::Json& stored);

// "not an integer", ...; empty for none.
std::string_view DamageText(CounterDamage damage);

// The log's line for a counter at path that held stored, counted as 0 for damage.
std::string DamagedCounterLine(const std::string& path, const engine::Json& stored,
                               CounterDamage damage);

}  // namespace vorlin
