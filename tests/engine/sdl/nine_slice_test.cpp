#include "engine/sdl/nine_slice.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NineSlice, SliceFilesAreFiveNumbers) {
    EXPECT_EQ(ParseNineSlice("20 10 20 10 2\n"), (NineSlice{20, 10, 20, 10, 2}));
    EXPECT_EQ(ParseNineSlice("0 0 0 0 1"), (NineSlice{0, 0, 0, 0, 1}));
    for (const char* bad : {"", "1 2 3 4", "1 2 3 4 5 6", "a b c d e", "-1 0 0 0 2", "1 1 1 1 0"}) {
        EXPECT_FALSE(ParseNineSlice(bad)) << '"' << bad << '"';
    }
}

TEST(NineSlice, CornersKeepTheirSizeAndTheMiddleStretches) {
    // A 100 x 60 picture at 2 pixels per unit, drawn 300 x 100 at 1 pixel per unit: the
    // 20-pixel corners become 10 pixels, the middle takes the rest.
    const auto pieces = SlicePieces({20, 20, 20, 20, 2}, 100, 60, {10, 5, 300, 100}, 1);
    ASSERT_EQ(pieces.size(), 9u);
    EXPECT_EQ(pieces[0].source, (FloatRect{0, 0, 20, 20}));
    EXPECT_EQ(pieces[0].destination, (FloatRect{10, 5, 10, 10}));
    EXPECT_EQ(pieces[4].source, (FloatRect{20, 20, 60, 20}));
    EXPECT_EQ(pieces[4].destination, (FloatRect{20, 15, 280, 80}));
    EXPECT_EQ(pieces[8].source, (FloatRect{80, 40, 20, 20}));
    EXPECT_EQ(pieces[8].destination, (FloatRect{300, 95, 10, 10}));
}

TEST(NineSlice, BordersTooBigForTheBoxShrinkTogether) {
    // 40 + 40 pixels of border into a box 20 wide: both halves get 10.
    const auto pieces = SlicePieces({40, 40, 40, 40, 1}, 100, 100, {0, 0, 20, 200}, 1);
    float width = 0;
    for (const SlicePiece& piece : pieces) {
        if (piece.destination.y == 0) width += piece.destination.w;
        EXPECT_GT(piece.destination.w, 0);
    }
    EXPECT_FLOAT_EQ(width, 20);
    EXPECT_EQ(pieces.size(), 6u) << "the middle column is empty";
}

TEST(NineSlice, BordersOnOneAxisOnly) {
    const auto pieces = SlicePieces({40, 0, 40, 0, 2}, 360, 68, {0, 0, 180, 34}, 1);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].destination, (FloatRect{0, 0, 20, 34}));
    EXPECT_EQ(pieces[1].destination, (FloatRect{20, 0, 140, 34}));
}

}  // namespace
}  // namespace engine
