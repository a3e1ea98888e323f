#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "glyphs.h"

namespace assets {

inline constexpr int kCardWidth = 140;
inline constexpr int kCardHeight = 200;

struct CardFace {
    std::string value;   // "ace", "two", ... "king": the resource name's first part
    std::string mark;    // "A", "2", ... "K"
    std::string suit;    // "spades", "hearts", "diamonds", "clubs"
    std::string symbol;  // the suit's symbol
    bool red = false;
};

// The 52 faces in deck order.
std::vector<CardFace> AllCardFaces();

// Two colours: hearts and diamonds red, spades and clubs black. Four: clubs green and diamonds
// blue, for players who tell the suits apart by colour.
enum class DeckColours { two, four };

Canvas DrawCardFace(Fonts& fonts, const CardFace& face, DeckColours colours);
Canvas DrawCardBack();

}  // namespace assets
