#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/geometry.h"

namespace engine {

struct TextStyle {
    Color color{};
    bool bold = false;

    friend bool operator==(TextStyle, TextStyle) = default;
};

// A stretch of text in one style.
struct TextRun {
    std::string text;
    TextStyle style;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits a label's text at its tags: <color=#RRGGBB> (or #RRGGBBAA) ... </color> and <b> ... </b>
// nest; <i>, <size=...> and their closings are dropped (no italic face, one size per label). A
// '<' that starts no known tag is text. Adjacent runs of the same style are merged.
std::vector<TextRun> ParseRichText(std::string_view text, TextStyle base);

}  // namespace engine
