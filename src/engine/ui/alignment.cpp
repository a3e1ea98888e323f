/*
 * Converts alignments to and from their names through one table indexed by the enum's value.
 */
#include "engine/ui/alignment.h"

#include <array>

namespace engine {

namespace {
// Must keep the enum's order: middleCenter has value 4, and its name sits at index 4.
constexpr std::array<std::string_view, 9> kNames = {
    "upperLeft",   "upperCenter", "upperRight",  "middleLeft", "middleCenter",
    "middleRight", "lowerLeft",   "lowerCenter", "lowerRight",
};
}  // namespace

std::string_view ToString(Alignment alignment) {
    return kNames[static_cast<int>(alignment)];
}

std::optional<Alignment> ParseAlignment(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Alignment>(i);
    }
    // Matching is exact, case included, so "UpperLeft" or an empty name ends here.
    return std::nullopt;
}

}  // namespace engine
