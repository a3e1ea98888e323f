#include "text/online_names.h"

#include <cstdint>

#include "text/opponent_names.h"

namespace vorlin {

std::string OnlineOpponentName(const std::string& playerId, Language language) {
    // FNV-1a: the same on every device, whatever its standard library.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : playerId) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    const auto& names = OpponentNamesFor(language);
    return std::string(names[hash % names.size()]);
}

}  // namespace vorlin
