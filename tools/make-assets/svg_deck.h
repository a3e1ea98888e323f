#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cards.h"
#include "engine/sdl/svg_picture.h"

namespace assets {

// The SVG deck the game draws its cards from when the desktop card games' decks are installed
// (Debian's gnome-cards-data): "neoclassical", with pips in the usual places, figures on the
// court cards and large aces, and the same deck in four colours.
struct SvgDeck {
    std::filesystem::path twoColours;
    std::filesystem::path fourColours;
    std::string fourColourStylesheet;
};

// The deck in the folder, when both of its files are there. The four-colour file paints
// diamonds yellow and spades lilac; the stylesheet makes them blue and black, as four-colour
// decks usually are: yellow is hard to see on white, and in the yellow frame of a chosen card.
std::optional<SvgDeck> FindSvgDeck(const std::filesystem::path& folder);

// Where a face and the back are in such a deck's document: 13 columns from the ace to the king,
// a row per suit (clubs, diamonds, hearts, spades) and a last row with the jokers and the back.
engine::SvgLayer FaceLayer(const std::filesystem::path& document, const CardFace& face);
engine::SvgLayer BackLayer(const std::filesystem::path& document);

}  // namespace assets
