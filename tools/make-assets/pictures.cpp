/*
 * Draws the interface's pictures in code, pixel by pixel or from simple shapes on a Canvas.
 * AllPictures pairs each name with a draw function and a nine-slice string; nothing is painted
 * until a caller invokes that function, which returns a finished Canvas. The Fonts argument goes
 * unused here and only fits the shared signature. Shapes are painted back to front, so the order
 * of the fill calls matters. Grain comes from a Noise local to each drawing, so pictures do not
 * affect one another.
 */
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assets {

namespace {

// A fixed sequence, so that every build draws the same pictures.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float Next() {  // -1 .. 1
        // Unsigned overflow wraps modulo 2^32, and the sequence relies on it.
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and give 0 to just below 2 before the subtraction,
        // so -1 can occur and 1 cannot. A state of 0x80000000 gives 2^23 / 2^23 - 1 = 0.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1;
    }

  private:
    std::uint32_t state_;
};

Canvas Felt(Fonts&) {
    Canvas canvas(800, 600);
    const Rgba centre = Rgb(38, 122, 72);
    const Rgba edge = Rgb(14, 66, 38);
    Noise noise(7);
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const float dx = (static_cast<float>(x) - 400) / 520;
            const float dy = (static_cast<float>(y) - 300) / 420;
            // The squared distance needs no root and keeps the middle even. The left edge at
            // mid-height gets (400/520)^2 = 0.59; a corner gets 0.59 + 0.51, cut to 1 so that it
            // is plain `edge`.
            const float t = std::min(1.0f, dx * dx + dy * dy);
            Rgba c = Mix(centre, edge, t);
            // One draw per pixel, added equally to the three channels, so the grain changes
            // brightness and adds no coloured specks. The pattern depends on the row-by-row order.
            const float grain = noise.Next() * 0.012f;
            c = {c.r + grain, c.g + grain, c.b + grain, 1};
            canvas.Blend(x, y, c, 1);
        }
    }
    return canvas;
}

// White shapes are tinted by the layout; a soft shading keeps them from looking flat.
Canvas NamePlate(Fonts&) {
    Canvas canvas(340, 68);
    canvas.FillRoundedRect(0, 0, 340, 68, 18, Rgb(205, 205, 205));
    // Inset by 2 pixels with the radius cut from 18 to 16, so the grey rim keeps an even width
    // round the corners.
    canvas.FillRoundedRect(2, 2, 336, 64, 16, Rgb(255, 255, 255), Rgb(226, 226, 226));
    return canvas;
}

Canvas Chalk(int width, int height, std::uint32_t seed) {
    Canvas canvas(width, height);
    const float thickness = static_cast<float>(std::min(width, height)) * 0.8f;
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // Half the thickness plus one pixel keeps the round ends inside the canvas: at 60 x 12 the
    // thickness is 9.6 and the inset 5.8, so the stroke runs from x 5.8 to 54.2.
    const float inset = thickness / 2 + 1;
    const bool horizontal = width >= height;
    // The two ends are shifted 0.4 pixels in opposite directions, which tilts the stroke slightly.
    const Point a = horizontal ? Point{inset, h / 2 + 0.4f} : Point{w / 2 - 0.4f, inset};
    const Point b = horizontal ? Point{w - inset, h / 2 - 0.4f} : Point{w / 2 + 0.4f, h - inset};
    canvas.FillCapsule(a, b, thickness, Rgb(255, 255, 255));
    Noise noise(seed);
    // The factor runs from 0.64 to just under 1, so the grain can only thin the stroke.
    canvas.ScaleAlpha([&](int, int) { return 0.82f + 0.18f * noise.Next(); });
    return canvas;
}

Canvas SelectionFrame(Fonts&) {
    Canvas canvas(156, 216);
    canvas.StrokeRoundedRect(1, 1, 154, 214, 16, 8, Rgb(255, 255, 255));
    return canvas;
}

// A single flat colour has no detail to distort, so 8 x 8 pixels are enough for any stretched
// size.
Canvas Backdrop(Fonts&) {
    Canvas canvas(8, 8);
    canvas.Fill(Rgb(255, 255, 255));
    return canvas;
}

Canvas Panel(Fonts&) {
    Canvas canvas(240, 240);
    canvas.FillRoundedRect(0, 0, 240, 240, 30, Rgb(190, 180, 160));
    canvas.FillRoundedRect(3, 3, 234, 234, 27, Rgb(255, 255, 255), Rgb(244, 244, 244));
    return canvas;
}

Canvas Button(Fonts&) {
    Canvas canvas(200, 88);
    canvas.FillRoundedRect(0, 2, 200, 86, 22, Rgb(150, 150, 150));
    // The face ends at y 82 and the base at 88, which leaves a 6-pixel darker lip below but only 2
    // pixels at the sides.
    canvas.FillRoundedRect(2, 2, 196, 80, 20, Rgb(255, 255, 255), Rgb(222, 222, 222));
    canvas.FillRoundedRect(8, 6, 184, 24, 12, Rgb(255, 255, 255, 0.5f), Rgb(255, 255, 255, 0));
    return canvas;
}

Canvas Close(Fonts&) {
    Canvas canvas(88, 88);
    canvas.FillCircle(44, 44, 42, Rgb(255, 255, 255));
    canvas.FillCircle(44, 44, 38, Rgb(70, 70, 70));
    canvas.FillCapsule({30, 30}, {58, 58}, 8, Rgb(255, 255, 255));
    canvas.FillCapsule({58, 30}, {30, 58}, 8, Rgb(255, 255, 255));
    return canvas;
}

Canvas MenuIcon(Fonts&) {
    Canvas canvas(88, 88);
    canvas.FillRoundedRect(2, 2, 84, 84, 18, Rgb(0, 0, 0, 0.35f));
    // Bars 8 thick at a spacing of 16 leave gaps as wide as the bars, centred on y 44.
    for (float y : {28.0f, 44.0f, 60.0f}) {
        canvas.FillCapsule({24, y}, {64, y}, 8, Rgb(255, 255, 255));
    }
    return canvas;
}

Canvas RewardIcon(Fonts&) {
    Canvas canvas(88, 88);
    canvas.FillCircle(44, 44, 42, Rgb(255, 255, 255));
    canvas.FillCircle(44, 44, 38, Rgb(206, 48, 58));
    // A gift: the box, its lid, the ribbon and the bow.
    const Rgba gold = Rgb(250, 206, 51);
    canvas.FillRoundedRect(24, 42, 40, 26, 3, Rgb(255, 255, 255));
    canvas.FillRoundedRect(21, 33, 46, 11, 3, Rgb(255, 255, 255));
    // Painted after the box and lid because it crosses both, from the lid's top at 33 to the box's
    // bottom at 68.
    canvas.FillPolygon({{40, 33}, {48, 33}, {48, 68}, {40, 68}}, gold);
    canvas.FillCircle(37, 29, 6, gold);
    canvas.FillCircle(51, 29, 6, gold);
    canvas.FillCircle(44, 31, 3.5f, gold);
    return canvas;
}

// The variants: higher score wins (an arrow up) and lower score wins (an arrow down).
Canvas VariantIcon(bool up) {
    Canvas canvas(52, 52);
    canvas.FillCircle(26, 26, 25, Rgb(23, 70, 49));
    // Mirrors the arrow about the centre row, with y growing downward: the tip is at 26 - 15 = 11
    // for up and 26 + 15 = 41 for down.
    const float s = up ? 1.0f : -1.0f;
    canvas.FillPolygon({{26, 26 - 15 * s},
                        {38, 26 - 1 * s},
                        {30, 26 - 1 * s},
                        {30, 26 + 14 * s},
                        {22, 26 + 14 * s},
                        {22, 26 - 1 * s},
                        {14, 26 - 1 * s}},
                       Rgb(255, 255, 255));
    return canvas;
}

Canvas WinnerBadge(Fonts&) {
    Canvas canvas(360, 68);
    // A ribbon whose ends are cut in a V.
    canvas.FillPolygon({{0, 4}, {360, 4}, {340, 34}, {360, 64}, {0, 64}, {20, 34}},
                       Rgb(200, 200, 200));
    // The same outline drawn smaller: 3 pixels in at the top and bottom, 4 at the notch points,
    // leaving a grey rim.
    canvas.FillPolygon({{6, 7}, {354, 7}, {336, 34}, {354, 61}, {6, 61}, {24, 34}},
                       Rgb(255, 255, 255));
    canvas.FillPolygon({{30, 10}, {330, 10}, {330, 26}, {30, 26}}, Rgb(255, 255, 255, 0.4f));
    return canvas;
}

Canvas HomeVignette(Fonts&) {
    Canvas canvas(800, 600);
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            // Half a pixel is added to measure from pixel centres, so columns 0 and 799 get
            // -399.5/400 and 399.5/400 and the shading is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f - 400) / 400;
            const float dy = (static_cast<float>(y) + 0.5f - 300) / 300;
            // Clear inside an ellipse, then darker toward the edges and most in the corners.
            const float t = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.55f) / 0.85f, 0.0f, 1.0f);
            // The cubic has no slope at t = 0 or 1, so the shade starts without a visible ring.
            // The middle of a side has t = 0.53 and an opacity of about 0.33; a corner reaches the
            // full 0.6.
            canvas.Blend(x, y, Rgb(0, 0, 0), 0.6f * t * t * (3 - 2 * t));
        }
    }
    return canvas;
}

// A 3 : 2 flag with rounded corners and a thin light border; `paint` draws the field.
template <class Paint>
Canvas Flag(Paint paint) {
    constexpr int kW = 132;
    constexpr int kH = 88;
    Canvas field(kW, kH);
    // The field is painted with square corners on its own canvas, so `paint` need not know about
    // the border or the rounding.
    paint(field);
    Canvas canvas(kW, kH);
    canvas.FillRoundedRect(0, 0, kW, kH, 6, Rgb(236, 236, 236));
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const Rgba p = field.At(x, y);
            // The field is cropped, not scaled: its outer 3 pixels give way to the border. Where
            // it is transparent, the light base shows through.
            canvas.Blend(x, y, {p.r, p.g, p.b, 1},
                         p.a * RoundedRectCoverage(3, 3, kW - 6, kH - 6, 4, x, y));
        }
    }
    return canvas;
}

Canvas FlagEnglish(Fonts&) {
    return Flag([](Canvas& c) {
        const auto w = static_cast<float>(c.Width());
        const auto h = static_cast<float>(c.Height());
        c.Fill(Rgb(1, 33, 105));
        const Rgba white = Rgb(255, 255, 255);
        const Rgba red = Rgb(200, 16, 46);
        // The ends lie on the extended diagonals, about 12 pixels beyond the corners. That exceeds
        // the stroke's radius of h / 10 = 8.8, so its round caps stay out of sight.
        c.FillCapsule({-10, -10 * h / w}, {w + 10, h + 10 * h / w}, h / 5, white);
        c.FillCapsule({-10, h + 10 * h / w}, {w + 10, -10 * h / w}, h / 5, white);
        c.FillCapsule({-10, -10 * h / w}, {w + 10, h + 10 * h / w}, h / 15, red);
        c.FillCapsule({-10, h + 10 * h / w}, {w + 10, -10 * h / w}, h / 15, red);
        // Both white bars come before both red ones; otherwise the second white bar would cut the
        // first red one. White is h / 3 wide and red h / 5, which leaves 5.9 pixels of white on
        // each side.
        c.FillPolygon(
            {{w / 2 - h / 6, 0}, {w / 2 + h / 6, 0}, {w / 2 + h / 6, h}, {w / 2 - h / 6, h}},
            white);
        c.FillPolygon(
            {{0, h / 2 - h / 6}, {w, h / 2 - h / 6}, {w, h / 2 + h / 6}, {0, h / 2 + h / 6}},
            white);
        c.FillPolygon(
            {{w / 2 - h / 10, 0}, {w / 2 + h / 10, 0}, {w / 2 + h / 10, h}, {w / 2 - h / 10, h}},
            red);
        c.FillPolygon(
            {{0, h / 2 - h / 10}, {w, h / 2 - h / 10}, {w, h / 2 + h / 10}, {0, h / 2 + h / 10}},
            red);
    });
}

Canvas FlagSerbian(Fonts&) {
    return Flag([](Canvas& c) {
        const auto w = static_cast<float>(c.Width());
        const auto h = static_cast<float>(c.Height());
        const Rgba stripes[] = {Rgb(198, 54, 60), Rgb(12, 64, 118), Rgb(255, 255, 255)};
        for (int i = 0; i < 3; ++i) {
            // 88 / 3 is not whole, so both edges use the same formula and each stripe starts
            // exactly where the previous one ends.
            const float top = h * static_cast<float>(i) / 3;
            const float bottom = h * static_cast<float>(i + 1) / 3;
            c.FillPolygon({{0, top}, {w, top}, {w, bottom}, {0, bottom}}, stripes[i]);
        }
    });
}

}  // namespace

// The lambdas adapt drawings that take other parameters to the `draw` signature. Slice borders are
// larger than the corner radius they protect, 20 against 18 for the name plate, so corners are not
// stretched; the winner badge has side borders only, to keep its cut ends.
std::vector<Picture> AllPictures() {
    return {
        {"table_felt", Felt, ""},
        {"name_plate", NamePlate, "20 20 20 20 2"},
        {"notch_horizontal", [](Fonts&) { return Chalk(60, 12, 3); }, ""},
        {"notch_vertical", [](Fonts&) { return Chalk(12, 96, 5); }, ""},
        {"selection_frame", SelectionFrame, "22 22 22 22 2"},
        {"backdrop", Backdrop, ""},
        {"panel", Panel, "40 40 40 40 2"},
        {"button", Button, "26 26 26 26 2"},
        {"close", Close, ""},
        {"menu_icon", MenuIcon, ""},
        {"reward_icon", RewardIcon, ""},
        {"game_regular", [](Fonts&) { return VariantIcon(true); }, ""},
        {"game_reverse", [](Fonts&) { return VariantIcon(false); }, ""},
        {"winner_badge", WinnerBadge, "40 0 40 0 2"},
        {"home_vignette", HomeVignette, ""},
        {"flag_english", FlagEnglish, ""},
        {"flag_serbian", FlagSerbian, ""},
    };
}

}  // namespace assets
