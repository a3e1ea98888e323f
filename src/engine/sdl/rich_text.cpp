/*
 * Splits tagged text into runs of one style in a single pass. ParseRichText finds the tags and
 * hands the plain text between them to Parser, which keeps the current style as a stack of colours
 * and a depth of bold tags. Text must be appended before the tag after it is applied, since Append
 * uses the style in force at that moment.
 */
#include "engine/sdl/rich_text.h"

#include <optional>

namespace engine {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<Color> ParseHexColor(std::string_view hex, std::uint8_t alpha) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Six digits leave the given alpha in place; eight replace it. "FF8000" gives 255, 128, 0 and
    // that alpha.
    std::uint8_t channels[4] = {0, 0, 0, alpha};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const auto high = HexDigit(hex[i]);
        const auto low = HexDigit(hex[i + 1]);
        if (!high || !low) return std::nullopt;
        channels[i / 2] = static_cast<std::uint8_t>(*high * 16 + *low);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

class Parser {
  public:
    // The base colour is the bottom of the stack and is never popped, so there is always a current
    // colour.
    explicit Parser(TextStyle base) : colors_{base.color}, base_(base) {}

    // Applies the tag (the text between '<' and '>'); false when it is no tag of ours.
    bool Apply(std::string_view tag) {
        if (tag == "b") {
            ++boldDepth_;
        } else if (tag == "/b") {
            // A closing tag with no opening one is swallowed without effect, and the depth never
            // goes below zero.
            if (boldDepth_ > 0) --boldDepth_;
        } else if (tag.starts_with("color=")) {
            std::string_view value = tag.substr(6);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            // Colours by name are not known here: the tag is refused and so appears as text.
            if (!value.starts_with('#')) return false;
            const auto color = ParseHexColor(value.substr(1), colors_.back().a);
            if (!color) return false;
            colors_.push_back(*color);
        } else if (tag == "/color") {
            if (colors_.size() > 1) colors_.pop_back();
        } else if (!(tag == "i" || tag == "/i" || tag == "/size" || tag.starts_with("size="))) {
            return false;
        }
        return true;
    }

    void Append(std::string_view text) {
        if (text.empty()) return;
        // A bold base stays bold whatever the tags say.
        const TextStyle style{colors_.back(), base_.bold || boldDepth_ > 0};
        if (!runs_.empty() && runs_.back().style == style) {
            runs_.back().text += text;
        } else {
            runs_.push_back({std::string(text), style});
        }
    }

    // Moves the runs out, so the parser is finished after this call.
    std::vector<TextRun> Take() { return std::move(runs_); }

  private:
    std::vector<Color> colors_;
    int boldDepth_ = 0;
    TextStyle base_;
    std::vector<TextRun> runs_;
};

}  // namespace

// In "1 < 2 <b>x</b>" the first '<' pairs with the '>' of the bold tag, giving the unknown tag " 2
// <b". The scan resumes just after that '<', finds the real tag, and "1 " and "< 2 " merge into
// one run before the bold "x".
std::vector<TextRun> ParseRichText(std::string_view text, TextStyle base) {
    Parser parser(base);
    std::size_t plainStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                parser.Append(text.substr(plainStart, i - plainStart));
                if (parser.Apply(tag)) {
                    i = close + 1;
                    plainStart = i;
                    continue;
                }
                // Not a tag: the '<' is shown and the scan goes on after it.
                plainStart = i;
            }
        }
        ++i;
    }
    // The rest after the last tag, including a '<' that is never closed, is plain text.
    parser.Append(text.substr(plainStart));
    return parser.Take();
}

}  // namespace engine
