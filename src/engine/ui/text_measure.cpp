/*
 * Estimates a label's size without font data by counting the visible characters of each line and
 * multiplying by fixed fractions of the font size.
 */
#include "engine/ui/text_measure.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kCharWidth = 0.55f;
constexpr float kLineHeight = 1.25f;

bool IsTag(std::string_view tag) {
    for (std::string_view name : {"b", "/b", "i", "/i", "/color", "/size"}) {
        if (tag == name) return true;
    }
    return tag.starts_with("color=") || tag.starts_with("size=");
}

}  // namespace

std::size_t VisibleLength(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            // A '<' that opens no known tag counts as a shown character.
            if (close != std::string_view::npos && IsTag(text.substr(i + 1, close - i - 1))) {
                i = close;
                continue;
            }
        }
        // UTF-8 continuation bytes have the form 10xxxxxx, so only the first byte of each code
        // point counts.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
    }
    return count;
}

Vec2 EstimateTextSize(const Text& text, float width) {
    const float charWidth = text.fontSize * kCharWidth;
    // Font size 20 gives 11 units per character, so width 100 holds 9; 20 characters then wrap to
    // 3 lines, 75 units high. The minimum of one avoids a division by zero below.
    const auto perLine = charWidth > 0 ? std::max(1.0f, std::floor(width / charWidth)) : 1.0f;
    float lines = 0;
    std::size_t longest = 0;
    std::string_view rest = text.text;
    while (true) {
        const std::size_t end = rest.find('\n');
        const auto length = VisibleLength(rest.substr(0, end));
        longest = std::max(longest, length);
        lines += text.wrap ? std::max(1.0f, std::ceil(static_cast<float>(length) / perLine)) : 1;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    const float naturalWidth = static_cast<float>(longest) * charWidth;
    return {text.wrap ? std::min(width, naturalWidth) : naturalWidth,
            lines * text.fontSize * kLineHeight};
}

}  // namespace engine
