#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// A property a target checks on what it read: a failed one aborts, which libFuzzer reports as a
// crash and keeps the input that caused it.
inline void Check(bool holds, std::string_view what) {
    if (holds) return;
    std::fprintf(stderr, "property failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline std::string Text(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
