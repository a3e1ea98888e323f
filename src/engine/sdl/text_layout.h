#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/sdl/rich_text.h"

namespace engine {

// One line of a laid-out label: its runs left to right and its width in pixels.
struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
};

// The width in pixels of a text in a style (the font decides).
using RunWidth = std::function<float(std::string_view text, const TextStyle& style)>;

// Breaks runs into lines: at every '\n', and, when maxWidth > 0, greedily between words so that
// no line is wider than maxWidth; a word wider than a line on its own is broken between
// characters. Spaces at a wrapped line break are dropped. There is always at least one line.
std::vector<TextLine> LayOutLines(const std::vector<TextRun>& runs, float maxWidth,
                                  const RunWidth& width);

}  // namespace engine
