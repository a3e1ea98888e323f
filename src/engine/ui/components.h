#pragma once

#include <string>

#include "engine/ui/alignment.h"
#include "engine/ui/geometry.h"

namespace engine {

// A picture loaded by resource path ("Images/card_back"), drawn over the element's rectangle.
struct Image {
    std::string resourcePath;
    Color tint{255, 255, 255, 255};
};

// A text label. Rich-text tags (<color=#RRGGBB>...</color>, <b>...</b>) stay in the text; the
// renderer interprets them.
struct Text {
    std::string text;
    float fontSize = 24;
    Color color{0, 0, 0, 255};
    Alignment alignment = Alignment::middleCenter;
    bool wrap = true;
    bool bold = false;
};

// Which sides of the element follow its content: a text label's measured text, or a layout
// container's children plus padding. The layout pass sets the size; the centre stays put.
struct ContentFit {
    bool width = false;
    bool height = false;

    friend bool operator==(ContentFit, ContentFit) = default;
};

}  // namespace engine
