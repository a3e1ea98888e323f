/*
 * Finds the picture path of a card face and puts a path on an element. The paths for both colour
 * schemes are computed together on the first lookup and then served by index, so a lookup returns
 * a reference and builds no string.
 */
#include "view/card_pictures.h"

#include <array>
#include <cstddef>
#include <optional>

#include "engine/ui/element.h"
#include "shell/deck_colours.h"

namespace vorlin {

namespace {

constexpr std::size_t kSuits = 4;
constexpr std::size_t kValues = 13;
using FaceTable = std::array<std::array<std::string, kSuits * kValues>, 2>;

// An empty string stands for a card without a sprite path.
std::string MakeFacePicture(const Card& card, bool fourColours) {
    const std::optional<std::string> picture = Card::GetCardSpritePath(card);
    if (!picture) return {};
    return DeckColours::FacePicture(*picture, fourColours);
}

FaceTable MakeFaceTable() {
    FaceTable table;
    for (std::size_t colours = 0; colours < 2; ++colours) {
        for (std::size_t suit = 0; suit < kSuits; ++suit) {
            for (std::size_t value = 0; value < kValues; ++value) {
                const Card card{static_cast<CardValue>(value), static_cast<CardSuit>(suit)};
                // Suits follow one another in blocks of thirteen: suit 2, value 5 is entry 2 * 13
                // + 5 = 31. FacePicture computes the same index, so the two must change together.
                table[colours][suit * kValues + value] = MakeFacePicture(card, colours == 1);
            }
        }
    }
    return table;
}

}  // namespace

const std::string& FacePicture(const Card& card, bool fourColours) {
    // Built on the first call and kept until the program ends, so the references returned stay
    // valid.
    static const FaceTable table = MakeFaceTable();
    // The checks come before the casts because the table is indexed without a bounds check, and
    // the suit is optional.
    if (IsKnownValue(card.value) && card.suit && IsKnownSuit(*card.suit)) {
        const auto suit = static_cast<std::size_t>(*card.suit);
        const auto value = static_cast<std::size_t>(card.value);
        return table[fourColours ? 1 : 0][suit * kValues + value];
    }
    static const std::string none;  // a card outside the deck has no picture
    return none;
}

void SetCardPicture(engine::Element& element, const std::string& resourcePath) {
    const engine::Image* image = element.Get<engine::Image>();
    if (image == nullptr) {
        element.Add(engine::Image{resourcePath});
    } else if (image->resourcePath != resourcePath) {
        // The image is opened for editing only when the path differs, so setting the same picture
        // again changes nothing.
        element.Edit<engine::Image>()->resourcePath = resourcePath;
    }
}

}  // namespace vorlin
