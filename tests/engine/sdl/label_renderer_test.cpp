/*
 * Measures and draws labels with real fonts in an offscreen window and checks the results by size
 * and by pixel. The measuring tests compare the sizes Measure returns for related texts, so they
 * need no fixed glyph widths. The drawing tests clear the target to black, draw one label and read
 * back the box of lit pixels through Ink. Clear has to come before each Draw, or Ink would also
 * take in the label drawn before.
 */
#include "engine/sdl/label_renderer.h"

#include "sdl_test_support.h"

namespace engine::test {
namespace {

class LabelRendererTest : public OffscreenTest {
  protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        fonts = std::make_unique<FontLibrary>();
        labels = std::make_unique<LabelRenderer>(window->Renderer(), *fonts);
    }
    // The reverse of SetUp: labels was built on the fonts and the window's renderer, so it goes
    // before both.
    void TearDown() override {
        labels.reset();
        fonts.reset();
        OffscreenTest::TearDown();
    }

    // The box around what the last draw left non-black, in drawable pixels.
    SDL_Rect Ink() const {
        int left = 800, top = 600, right = -1, bottom = -1;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                const Color c = PixelAt(x, y);
                // Pixels whose channels add up to less than 60 count as background, which leaves
                // out the faintest edges of smoothed glyphs.
                if (c.r + c.g + c.b < 60) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        // Both edges are inside the box, hence the + 1. If nothing was lit, the starting values
        // give a width of -1 - 800 + 1 = -800, so a blank draw fails the checks for a minimum
        // width.
        return {left, top, right - left + 1, bottom - top + 1};
    }

    void Clear() {
        SDL_SetRenderDrawColor(window->Renderer(), 0, 0, 0, 255);
        SDL_RenderClear(window->Renderer());
    }

    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<LabelRenderer> labels;
};

const char* const kLongText =
    "Four cards go face up to the table; each player then receives six cards per dealing, "
    "four dealings per deck.";

TEST_F(LabelRendererTest, MeasuresWrappedTextWithTheRealFont) {
    const Text text{.text = kLongText, .fontSize = 20};
    const Vec2 wide = labels->Measure(text, 600, 1);
    const Vec2 narrow = labels->Measure(text, 200, 1);
    EXPECT_LE(wide.x, 600);
    EXPECT_LE(narrow.x, 200);
    // The bound is 2.5 and not 3 because lines break at words, so the line count does not grow
    // exactly with the narrowing.
    EXPECT_GT(narrow.y, 2.5f * wide.y) << "a third of the width takes about three times the lines";
    const int lineSkip = fonts->LineSkip(20);
    EXPECT_NEAR(std::fmod(narrow.y - wide.y, static_cast<float>(lineSkip)), 0, 0.01)
        << "heights grow by whole lines";
    // Units do not depend on the window's scale, up to the font's rounding.
    const Vec2 doubled = labels->Measure(text, 200, 2);
    EXPECT_NEAR(doubled.y, narrow.y, narrow.y * 0.1f);
}

TEST_F(LabelRendererTest, BoldIsWiderAndTagsTakeNoRoom) {
    const Vec2 plain = labels->Measure({.text = "Vorlin 101", .wrap = false}, 0, 1);
    const Vec2 bold = labels->Measure({.text = "Vorlin 101", .wrap = false, .bold = true}, 0, 1);
    const Vec2 tagged = labels->Measure({.text = "<b>Vorlin 101</b>", .wrap = false}, 0, 1);
    const Vec2 coloured =
        labels->Measure({.text = "<color=#FACE33>Vorlin</color> 101", .wrap = false}, 0, 1);
    EXPECT_GT(bold.x, plain.x);
    EXPECT_EQ(tagged.x, bold.x);
    // The colour changes in the middle of the line, so equality also means that splitting the text
    // there adds no width.
    EXPECT_EQ(coloured.x, plain.x);
}

TEST_F(LabelRendererTest, AFixedBoxShrinksTextThatWouldSpillOver) {
    const Text text{
        .text = "Nova partija", .fontSize = 40, .color = {255, 255, 255, 255}, .wrap = false};
    // The box is centred on (400, 300): 120 wide, it spans x 340 to 460, and the checks allow one
    // pixel of rounding on each side.
    const LabelBox box{400, 300, 120, 40, 0, /*mayShrink=*/true};
    Clear();
    labels->Draw(text, 1, box);
    const SDL_Rect shrunk = Ink();
    EXPECT_GE(shrunk.x, 340 - 1);
    EXPECT_LE(shrunk.x + shrunk.w, 460 + 1);

    LabelBox fitted = box;
    fitted.mayShrink = false;
    Clear();
    labels->Draw(text, 1, fitted);
    EXPECT_GT(Ink().w, 200) << "a label that follows its content keeps its size";
}

TEST_F(LabelRendererTest, AlignmentPlacesTheTextInItsBox) {
    // Centred on (400, 300), this box spans x 200 to 600 and y 200 to 400. The bounds below are
    // those edges with a few pixels of slack for the space fonts leave around glyphs.
    const LabelBox box{400, 300, 400, 200, 0, false};
    const auto inkFor = [&](Alignment alignment) {
        Clear();
        labels->Draw(
            {.text = "Ja", .fontSize = 30, .color = {255, 255, 255, 255}, .alignment = alignment},
            1, box);
        return Ink();
    };
    const SDL_Rect upperLeft = inkFor(Alignment::upperLeft);
    EXPECT_LT(upperLeft.x, 210);
    EXPECT_LT(upperLeft.y, 215);
    const SDL_Rect lowerRight = inkFor(Alignment::lowerRight);
    EXPECT_GT(lowerRight.x + lowerRight.w, 590);
    EXPECT_GT(lowerRight.y + lowerRight.h, 380);
    const SDL_Rect middle = inkFor(Alignment::middleCenter);
    EXPECT_NEAR(middle.x + middle.w / 2, 400, 3);
}

}  // namespace
}  // namespace engine::test
