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
    EXPECT_EQ(pieces[0].source, (PixelRect{0, 0, 20, 20}));
    EXPECT_EQ(pieces[0].destination, (PixelRect{10, 5, 10, 10}));
    EXPECT_EQ(pieces[4].source, (PixelRect{20, 20, 60, 20}));
    EXPECT_EQ(pieces[4].destination, (PixelRect{20, 15, 280, 80}));
    EXPECT_EQ(pieces[8].source, (PixelRect{80, 40, 20, 20}));
    EXPECT_EQ(pieces[8].destination, (PixelRect{300, 95, 10, 10}));
}

TEST(NineSlice, BordersTooBigForTheBoxShrinkTogether) {
    // 40 + 40 pixels of border into a box 20 wide: both halves get 10.
    const auto pieces = SlicePieces({40, 40, 40, 40, 1}, 100, 100, {0, 0, 20, 200}, 1);
    int width = 0;
    for (const SlicePiece& piece : pieces) {
        if (piece.destination.y == 0) width += piece.destination.w;
        EXPECT_GT(piece.destination.w, 0);
    }
    EXPECT_EQ(width, 20);
    EXPECT_EQ(pieces.size(), 6u) << "the middle column is empty";
}

TEST(NineSlice, BordersOnOneAxisOnly) {
    const auto pieces = SlicePieces({40, 0, 40, 0, 2}, 360, 68, {0, 0, 180, 34}, 1);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].destination, (PixelRect{0, 0, 20, 34}));
    EXPECT_EQ(pieces[1].destination, (PixelRect{20, 0, 140, 34}));
}

TEST(NineSlice, PiecesTileTheRoundedBoxAtFractionalSizesAndPositions) {
    // Each piece starts where its left and upper neighbours end, and together they cover the box
    // between its rounded edges: no gap shows the background and no overlap doubles a shadow.
    const FloatRect boxes[] = {{10.4f, 5.6f, 97.3f, 41.9f},
                               {-3.5f, 0.5f, 20.5f, 19.5f},
                               {100.49f, 7.51f, 33.33f, 12.7f},
                               {0.7f, 0.2f, 7.9f, 300.1f}};
    for (const FloatRect box : boxes) {
        for (const float pixelsPerUnit : {1.0f, 1.268f, 0.925f, 2.0f}) {
            const auto pieces = SlicePieces({8, 8, 8, 8, 2}, 24, 24, box, pixelsPerUnit);
            const PixelRect whole = SnapToPixels(box);
            long area = 0;
            for (const SlicePiece& piece : pieces) {
                area += long{piece.destination.w} * piece.destination.h;
                EXPECT_GE(piece.destination.x, whole.x);
                EXPECT_LE(piece.destination.x + piece.destination.w, whole.x + whole.w);
                EXPECT_GE(piece.destination.y, whole.y);
                EXPECT_LE(piece.destination.y + piece.destination.h, whole.y + whole.h);
                for (const SlicePiece& other : pieces) {
                    if (&other == &piece) continue;
                    const bool apart =
                        piece.destination.x + piece.destination.w <= other.destination.x ||
                        other.destination.x + other.destination.w <= piece.destination.x ||
                        piece.destination.y + piece.destination.h <= other.destination.y ||
                        other.destination.y + other.destination.h <= piece.destination.y;
                    EXPECT_TRUE(apart) << "pieces overlap";
                }
            }
            EXPECT_EQ(area, long{whole.w} * whole.h) << box.x << ", " << box.y << " " << box.w
                                                     << " x " << box.h << " at " << pixelsPerUnit;
        }
    }
}

TEST(NineSlice, CornersKeepOneSizeWhereverTheBoxStands) {
    // Two buttons of one size at different fractions of a pixel get the same corners.
    const auto a = SlicePieces({8, 8, 8, 8, 2}, 24, 24, {10.2f, 3.4f, 50.5f, 20.5f}, 1.3f);
    const auto b = SlicePieces({8, 8, 8, 8, 2}, 24, 24, {77.7f, 9.9f, 50.5f, 20.5f}, 1.3f);
    ASSERT_EQ(a.size(), 9u);
    ASSERT_EQ(b.size(), 9u);
    for (const std::size_t corner : {0u, 2u, 6u, 8u}) {
        EXPECT_EQ(a[corner].destination.w, b[corner].destination.w);
        EXPECT_EQ(a[corner].destination.h, b[corner].destination.h);
    }
}

}  // namespace
}  // namespace engine
