#pragma once

#include <cstdint>

namespace vorlin {

// top is the computer opponent, bottom the user.
enum class Position : std::int32_t { top, bottom };

}  // namespace vorlin
