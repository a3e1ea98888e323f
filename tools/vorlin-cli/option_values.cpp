/*
 * Reads option values strictly: a number counts only if the text holds nothing else and it fits
 * the type and the range; a refusal throws with the flag and the text in its message.
 */
#include "option_values.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace vorlin::cli {

namespace {
// The whole text as a number of type T, or nothing.
template <typename T>
bool ReadWhole(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use: "12x" reads 12 without an error, and
    // only stop, left at the x, shows the rest. A number too large for T comes back as an error.
    return !text.empty() && error == std::errc() && stop == end;
}
}  // namespace

std::uint64_t ParseSeedOption(const std::string& flag, const std::string& text) {
    std::uint64_t seed = 0;
    if (!ReadWhole(text, seed)) {
        throw std::invalid_argument(flag + " must be a whole number from 0 to " +
                                    std::to_string(std::numeric_limits<std::uint64_t>::max()) +
                                    ", not \"" + text + "\"");
    }
    return seed;
}

int ParseCountOption(const std::string& flag, const std::string& text, int least, int most) {
    int count = 0;
    if (!ReadWhole(text, count) || count < least || count > most) {
        throw std::invalid_argument(flag + " must be a whole number from " + std::to_string(least) +
                                    " to " + std::to_string(most) + ", not \"" + text + "\"");
    }
    return count;
}

}  // namespace vorlin::cli
