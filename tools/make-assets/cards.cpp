/*
 * Draws playing cards, faces and back, on canvases of 140 x 200 pixels. A face is built in layers:
 * the blank card, the two corner indices, then a court picture, one large symbol or a field of
 * pips, all in an ink chosen once from suit and deck. Many positions are fixed pixel values for
 * this size, with the centre at (70, 100), so changing the card size means revisiting them. The
 * back starts from the same blank and needs no fonts.
 */
#include "cards.h"

#include <cmath>
#include <string>
#include <vector>

namespace assets {

namespace {

const Rgba kRed = Rgb(200, 24, 38);
const Rgba kBlack = Rgb(22, 22, 26);
// The four-colour deck's clubs and diamonds.
const Rgba kGreen = Rgb(18, 122, 52);
const Rgba kBlue = Rgb(26, 82, 196);

// The four-colour deck overrides clubs and diamonds only; hearts and spades fall through to the
// red flag. The suit names must match those in AllCardFaces, or the override silently does not
// apply.
Rgba Ink(const CardFace& face, DeckColours colours) {
    if (colours == DeckColours::four && face.suit == "clubs") return kGreen;
    if (colours == DeckColours::four && face.suit == "diamonds") return kBlue;
    return face.red ? kRed : kBlack;
}
constexpr float kRadius = 11;

void DrawBlank(Canvas& canvas) {
    const auto w = static_cast<float>(canvas.Width());
    const auto h = static_cast<float>(canvas.Height());
    // The grey shape stays visible as a 1.5 pixel rim around the white one. The inner radius
    // shrinks by the same 1.5, from 11 to 9.5, to keep the rim even round the corners.
    canvas.FillRoundedRect(0, 0, w, h, kRadius, Rgb(150, 150, 150));
    canvas.FillRoundedRect(1.5f, 1.5f, w - 3, h - 3, kRadius - 1.5f, Rgb(255, 255, 255),
                           Rgb(246, 245, 240));
}

// The mark and the suit in one corner; the opposite corner gets the same turned over.
void DrawIndex(Canvas& canvas, Fonts& fonts, const CardFace& face, Rgba ink, bool lower) {
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    const float x = lower ? w - 21 : 21;
    // Mirrors a height for the lower corner: 26 becomes 200 - 26 = 174, and x goes from 21 to 119.
    // Together with the upside-down flag, this turns the index by half a circle about the card's
    // centre.
    const auto at = [&](float y) { return lower ? h - y : y; };
    const bool wide = face.mark.size() > 1;  // "10": two narrow digits close together
    // A gap of 0.5 makes DrawText place the two digits by their ink; -1 keeps a single character
    // as the font renders it.
    TextPlacement mark{x, at(26), lower, wide ? 0.5f : -1.0f};
    DrawText(canvas, fonts.Get(wide ? 34 : 38, true), face.mark, ink, mark);
    DrawText(canvas, fonts.Get(30, false), face.symbol, ink, {x, at(60), lower});
}

void DrawCourt(Canvas& canvas, Fonts& fonts, const CardFace& face, Rgba ink) {
    // A framed picture: the court letter large, the suit beneath.
    canvas.FillRoundedRect(38, 34, 64, 132, 8, Rgb(255, 244, 214), Rgb(250, 226, 170));
    // Stroked after the fill because the stroke lies inside the same outline and would otherwise
    // be painted over.
    canvas.StrokeRoundedRect(38, 34, 64, 132, 8, 2.5f, ink);
    DrawText(canvas, fonts.Get(62, true), face.mark, ink, {70, 82});
    DrawText(canvas, fonts.Get(50, false), face.symbol, ink, {70, 133});
}

// Where the pips of a number card go, as a deck has them: columns left, centre and right, rows
// from the top (0) to the bottom (1) of the pip field. Pips below the middle are turned.
struct Pip {
    // Indexes kColumns in DrawPips, so it must stay within 0 to 2.
    int column;  // 0, 1, 2
    float row;
};

// Builds 7 to 10 from a shared pair of side columns plus centre pips placed midway between rows:
// 0.25 lies between 0 and 0.5, and 1/6 between 0 and 1/3. A count outside 2 to 10 gives an empty
// list, and no pips are drawn.
std::vector<Pip> PipsOf(int count) {
    const std::vector<Pip> sixSides = {{0, 0}, {2, 0}, {0, 0.5f}, {2, 0.5f}, {0, 1}, {2, 1}};
    const std::vector<Pip> eightSides = {{0, 0},        {2, 0},        {0, 1.0f / 3}, {2, 1.0f / 3},
                                         {0, 2.0f / 3}, {2, 2.0f / 3}, {0, 1},        {2, 1}};
    auto with = [](std::vector<Pip> pips, std::initializer_list<Pip> more) {
        pips.insert(pips.end(), more);
        return pips;
    };
    switch (count) {
        case 2:
            return {{1, 0}, {1, 1}};
        case 3:
            return {{1, 0}, {1, 0.5f}, {1, 1}};
        case 4:
            return {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
        case 5:
            return {{0, 0}, {2, 0}, {1, 0.5f}, {0, 1}, {2, 1}};
        case 6:
            return sixSides;
        case 7:
            return with(sixSides, {{1, 0.25f}});
        case 8:
            return with(sixSides, {{1, 0.25f}, {1, 0.75f}});
        case 9:
            return with(eightSides, {{1, 0.5f}});
        case 10:
            return with(eightSides, {{1, 1.0f / 6}, {1, 5.0f / 6}});
        default:
            return {};
    }
}

void DrawPips(Canvas& canvas, Fonts& fonts, const CardFace& face, Rgba ink, int count) {
    constexpr float kColumns[] = {51, 70, 89};
    constexpr float kTop = 42;
    constexpr float kBottom = 158;
    for (const Pip& pip : PipsOf(count)) {
        // The field runs from 42 to 158, evenly about the card's middle at 100. Row 0.25 lands at
        // 42 + 0.25 * 116 = 71. The turn below applies strictly past 0.5, so middle pips stay
        // upright.
        const float y = kTop + pip.row * (kBottom - kTop);
        DrawText(canvas, fonts.Get(30, false), face.symbol, ink,
                 {kColumns[pip.column], y, pip.row > 0.5f});
    }
}

}  // namespace

// Goes suit by suit, ace to king. The value and suit names also form the picture file names in
// main.cpp, and DrawCardFace and Ink compare against them, so a renamed entry must change in all
// of these.
std::vector<CardFace> AllCardFaces() {
    const char* values[][2] = {{"ace", "A"},  {"two", "2"},  {"three", "3"}, {"four", "4"},
                               {"five", "5"}, {"six", "6"},  {"seven", "7"}, {"eight", "8"},
                               {"nine", "9"}, {"ten", "10"}, {"jack", "J"},  {"queen", "Q"},
                               {"king", "K"}};
    const struct {
        const char* name;
        const char* symbol;
        bool red;
    } suits[] = {{"spades", "\u2660", false},
                 {"hearts", "\u2665", true},
                 {"diamonds", "\u2666", true},
                 {"clubs", "\u2663", false}};
    std::vector<CardFace> faces;
    for (const auto& suit : suits) {
        for (const auto& value : values) {
            faces.push_back({value[0], value[1], suit.name, suit.symbol, suit.red});
        }
    }
    return faces;
}

Canvas DrawCardFace(Fonts& fonts, const CardFace& face, DeckColours colours) {
    Canvas canvas(kCardWidth, kCardHeight);
    DrawBlank(canvas);
    const Rgba ink = Ink(face, colours);
    DrawIndex(canvas, fonts, face, ink, false);
    DrawIndex(canvas, fonts, face, ink, true);
    const bool court = face.value == "jack" || face.value == "queen" || face.value == "king";
    if (court) {
        DrawCourt(canvas, fonts, face, ink);
    } else if (face.value == "ace") {
        DrawText(canvas, fonts.Get(112, false), face.symbol, ink, {70, 102});
    } else {
        // Aces and courts have been handled above, so the mark is a number here; std::stoi would
        // throw on a letter.
        DrawPips(canvas, fonts, face, ink, face.mark == "10" ? 10 : std::stoi(face.mark));
    }
    return canvas;
}

Canvas DrawCardBack() {
    Canvas canvas(kCardWidth, kCardHeight);
    DrawBlank(canvas);
    const Rgba deep = Rgb(128, 22, 34);
    const Rgba light = Rgb(170, 40, 52);
    canvas.FillRoundedRect(8, 8, kCardWidth - 16, kCardHeight - 16, 7, light, deep);
    // A lattice of thin diagonal lines, clipped to the inner panel.
    Canvas lattice(kCardWidth, kCardHeight);
    // Lines run at 45 degrees, 200 across for 200 down. Starting at -200 lets lines that begin
    // left of the card still cross its lower part; without them a corner would stay bare.
    for (int k = -kCardHeight; k < kCardWidth + kCardHeight; k += 14) {
        const auto offset = static_cast<float>(k);
        lattice.FillCapsule({offset, 0}, {offset + kCardHeight, kCardHeight}, 1.6f,
                            Rgb(255, 220, 200, 0.35f));
        lattice.FillCapsule({offset, kCardHeight}, {offset + kCardHeight, 0}, 1.6f,
                            Rgb(255, 220, 200, 0.35f));
    }
    for (int y = 12; y < kCardHeight - 12; ++y) {
        for (int x = 12; x < kCardWidth - 12; ++x) {
            const Rgba p = lattice.At(x, y);
            // The lattice's alpha is passed as coverage with an opaque colour, so it counts once.
            // Where two lines cross it has already built up to about 0.35 + 0.35 * 0.65 = 0.58.
            // Copying only from 12 pixels inwards does the clipping.
            canvas.Blend(x, y, {p.r, p.g, p.b, 1}, p.a);
        }
    }
    canvas.StrokeRoundedRect(12, 12, kCardWidth - 24, kCardHeight - 24, 5, 2, Rgb(250, 226, 170));
    // A medallion in the middle.
    canvas.FillCircle(70, 100, 24, Rgb(250, 226, 170));
    // The smaller disc leaves a ring 4 pixels wide of the one before it.
    canvas.FillCircle(70, 100, 20, deep);
    canvas.FillPolygon({{70, 84}, {82, 100}, {70, 116}, {58, 100}}, Rgb(250, 226, 170));
    return canvas;
}

}  // namespace assets
