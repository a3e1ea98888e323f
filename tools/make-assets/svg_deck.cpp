/*
 * Finds the two SVG card decks in a folder and says where a card lies in such a document. A layer
 * carries both an element id and a zero-based grid cell; FaceLayer derives the two from the same
 * table lookups, so they agree.
 */
#include "svg_deck.h"

#include <array>
#include <string_view>

namespace assets {

namespace {

constexpr int kColumns = 13;
constexpr int kRows = 5;

// The position is the card's column, and ElementId also turns it into the number in the id, so the
// order must not change.
constexpr std::array<std::string_view, 13> kValues = {"ace",  "two",   "three", "four", "five",
                                                      "six",  "seven", "eight", "nine", "ten",
                                                      "jack", "queen", "king"};
// The four-colour document sets its suit colours in style attributes, the figures theirs in
// presentation attributes, so that the suits can be recoloured alone.
constexpr const char* kFourColourStylesheet =
    "[style*=\"fill:#e9cd3f\"] { fill: #2a62c9 !important } "
    "[style*=\"stroke:#e9cd3f\"] { stroke: #2a62c9 !important } "
    "[style*=\"fill:#7a84cc\"] { fill: #37434e !important } "
    "[style*=\"stroke:#7a84cc\"] { stroke: #37434e !important }";

// The position is the row in the document. ElementId drops the final "s" to get the singular.
constexpr std::array<std::string_view, 4> kSuits = {"clubs", "diamonds", "hearts", "spades"};

// Answers -1 for an unknown name. FaceLayer passes that on unchecked, so a face must use the names
// in the tables.
int IndexOf(const auto& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// "#spade_1", "#heart_10", "#club_jack".
std::string ElementId(int column, std::string_view suit) {
    std::string id = "#" + std::string(suit.substr(0, suit.size() - 1)) + "_";
    if (column < 10) return id + std::to_string(column + 1);
    return id + std::string(kValues[static_cast<std::size_t>(column)]);
}

}  // namespace

std::optional<SvgDeck> FindSvgDeck(const std::filesystem::path& folder) {
    SvgDeck deck{folder / "neoclassical.svgz", folder / "neoclassical_4_color.svgz",
                 kFourColourStylesheet};
    std::error_code error;
    // With the error code, a file that cannot be examined counts as absent instead of throwing.
    if (!std::filesystem::is_regular_file(deck.twoColours, error) ||
        !std::filesystem::is_regular_file(deck.fourColours, error)) {
        return std::nullopt;
    }
    return deck;
}

engine::SvgLayer FaceLayer(const std::filesystem::path& document, const CardFace& face) {
    const int column = IndexOf(kValues, face.value);
    const int row = IndexOf(kSuits, face.suit);
    return {document, ElementId(column, face.suit), column, row, kColumns, kRows, {}};
}

engine::SvgLayer BackLayer(const std::filesystem::path& document) {
    return {document, "#back", 2, 4, kColumns, kRows, {}};
}

}  // namespace assets
