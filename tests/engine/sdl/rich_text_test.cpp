/*
 * Checks how marked-up text is split into runs of one style each. Parse starts from plain white,
 * so a run that differs from kPlain got its style from a tag; the last test starts from bold
 * instead.
 */
#include "engine/sdl/rich_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kGold{0xFA, 0xCE, 0x33, 255};
constexpr TextStyle kPlain{kWhite, false};

std::vector<TextRun> Parse(std::string_view text) {
    return ParseRichText(text, kPlain);
}

TEST(RichText, ColourAndBoldTagsMakeRuns) {
    EXPECT_EQ(Parse("plain"), (std::vector<TextRun>{{"plain", kPlain}}));
    EXPECT_EQ(
        Parse("It's <color=#FACE33>YOUR</color> turn."),
        (std::vector<TextRun>{{"It's ", kPlain}, {"YOUR", {kGold, false}}, {" turn.", kPlain}}));
    EXPECT_EQ(Parse("<b>10</b> points"),
              (std::vector<TextRun>{{"10", {kWhite, true}}, {" points", kPlain}}));
    EXPECT_EQ(Parse("<color=#facE33><b>A</b>B</color>"),
              (std::vector<TextRun>{{"A", {kGold, true}}, {"B", {kGold, false}}}));
    // Eight digits carry the alpha last: 80 in hex is 128.
    EXPECT_EQ(Parse("<color=#FF000080>x</color>"),
              (std::vector<TextRun>{{"x", {{255, 0, 0, 128}, false}}}));
}

TEST(RichText, NestedTagsRestoreTheOuterStyle) {
    EXPECT_EQ(Parse("<color=#FACE33>a<color=#000000>b</color>c</color>d"),
              (std::vector<TextRun>{{"a", {kGold, false}},
                                    {"b", {{0, 0, 0, 255}, false}},
                                    {"c", {kGold, false}},
                                    {"d", kPlain}}));
    // The first closing tag ends only the inner bold, so b stays bold; a and b then share a style
    // and come out as one run, not two.
    EXPECT_EQ(Parse("<b><b>a</b>b</b>c"),
              (std::vector<TextRun>{{"ab", {kWhite, true}}, {"c", kPlain}}));
    EXPECT_EQ(Parse("a</b></color>b"), (std::vector<TextRun>{{"ab", kPlain}}))
        << "a closing tag without its opening is dropped";
}

TEST(RichText, WhatIsNoTagStaysText) {
    EXPECT_EQ(Parse("1 < 2 > 0"), (std::vector<TextRun>{{"1 < 2 > 0", kPlain}}));
    // A colour that is not in hex digits leaves the opening tag as text; its closing tag then has
    // nothing to close and vanishes.
    EXPECT_EQ(Parse("<color=red>x</color>"), (std::vector<TextRun>{{"<color=red>x", kPlain}}));
    EXPECT_EQ(Parse("a <"), (std::vector<TextRun>{{"a <", kPlain}}));
    EXPECT_EQ(Parse("<i>it</i><size=30>big</size>"), (std::vector<TextRun>{{"itbig", kPlain}}))
        << "italic and size tags are dropped";
    EXPECT_TRUE(Parse("").empty());
    // A pair of tags around nothing yields no run, rather than a run with empty text.
    EXPECT_TRUE(Parse("<b></b>").empty());
}

TEST(RichText, ABoldLabelIsBoldThroughout) {
    // The label's own bold comes from no tag, so a stray closing tag does not switch it off.
    EXPECT_EQ(ParseRichText("a</b>b", {kWhite, true}),
              (std::vector<TextRun>{{"ab", {kWhite, true}}}));
}

}  // namespace
}  // namespace engine
