/*
 * Checks how rich text is broken into lines, with a simple measure in place of a real font so that
 * the expected widths can be worked out by hand. Text is parsed into styled runs, the layout
 * breaks them using that measure, and a helper joins the runs of each line again for comparison.
 */
#include "engine/sdl/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Every character is 10 pixels wide, bold ones 12: widths are easy to count.
float FakeWidth(std::string_view text, const TextStyle& style) {
    std::size_t characters = 0;
    for (char c : text) {
        // UTF-8 continuation bytes have the top bits 10 and are skipped, so a two-byte letter such
        // as š counts once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    }
    return static_cast<float>(characters) * (style.bold ? 12.0f : 10.0f);
}

std::vector<std::string> Lines(std::string_view text, float maxWidth) {
    const TextStyle plain{};
    std::vector<std::string> lines;
    for (const TextLine& line : LayOutLines(ParseRichText(text, plain), maxWidth, FakeWidth)) {
        std::string joined;
        for (const TextRun& run : line.runs) joined += run.text;
        lines.push_back(joined);
    }
    return lines;
}

using Strings = std::vector<std::string>;

TEST(TextLayout, WrapsBetweenWordsAtTheWidth) {
    // A width of 0 turns wrapping off. "It's your" is 9 characters, so it just fits in 90 and
    // breaks at 80. Spaces at a break are dropped, and a word too long for the line is cut.
    const struct {
        const char* text;
        float width;
        Strings lines;
    } cases[] = {
        {"It's your turn.", 0, {"It's your turn."}},
        {"It's your turn.", 150, {"It's your turn."}},
        {"It's your turn.", 100, {"It's your", "turn."}},
        {"It's your turn.", 90, {"It's your", "turn."}},
        {"It's your turn.", 80, {"It's", "your", "turn."}},
        {"one\ntwo", 0, {"one", "two"}},
        {"one\n\ntwo", 0, {"one", "", "two"}},
        {"", 100, {""}},
        {"  indented", 200, {"  indented"}},
        {"a  b", 30, {"a", "b"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"šđčćž ab", 50, {"šđčćž", "ab"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lines(c.text, c.width), c.lines) << '"' << c.text << "\" in " << c.width;
    }
}

TEST(TextLayout, StylesChangingInsideAWordKeepTheWordWhole) {
    const auto lines = LayOutLines(
        ParseRichText("It's <color=#FACE33>your</color> turn.", TextStyle{}), 100, FakeWidth);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].runs.size(), 2u);
    EXPECT_EQ(lines[0].runs[0].text, "It's ");
    EXPECT_EQ(lines[0].runs[1].text, "your");
    // Nine characters: the space before "turn." falls at the break and is not counted.
    EXPECT_EQ(lines[0].width, 90);
    ASSERT_EQ(lines[1].runs.size(), 1u);
    EXPECT_EQ(lines[1].runs[0].text, "turn.");

    const auto glued = LayOutLines(ParseRichText("ab<b>cd</b>ef gh", TextStyle{}), 70, FakeWidth);
    ASSERT_EQ(glued.size(), 2u);
    // That is 64 and fits in 70; adding " gh" would make it 94.
    EXPECT_EQ(glued[0].width, 10 * 4 + 12 * 2) << "measured per style";
    EXPECT_EQ(glued[1].runs.at(0).text, "gh");
}

TEST(TextLayout, NoLineIsWiderThanTheWidthUnlessOneCharacterIs) {
    const std::string text = "Takes of the same value or groups that add up to the played card.";
    for (float width : {35.0f, 60.0f, 123.0f, 250.0f}) {
        for (const TextLine& line : LayOutLines(ParseRichText(text, {}), width, FakeWidth)) {
            EXPECT_LE(line.width, width);
            float sum = 0;
            for (const TextRun& run : line.runs) sum += FakeWidth(run.text, run.style);
            // The fake widths are small whole numbers, so the floats can be compared exactly.
            EXPECT_EQ(line.width, sum);
        }
    }
    EXPECT_EQ(LayOutLines(ParseRichText("W", {}), 5, FakeWidth).at(0).width, 10);
}

}  // namespace
}  // namespace engine
