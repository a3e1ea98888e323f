#pragma once

#include <cstdint>
#include <string>

namespace vorlin::cli {

// The values of the tool's options, read whole: a value that is not what its flag takes throws
// std::invalid_argument naming the flag and the value, instead of the library's bare "stoull".

// A seed: a whole number from 0 to 2^64 - 1; no sign.
std::uint64_t ParseSeedOption(const std::string& flag, const std::string& text);
// A whole number from least to most.
int ParseCountOption(const std::string& flag, const std::string& text, int least, int most);

}  // namespace vorlin::cli
