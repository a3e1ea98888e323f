// The cards as the game draws them: from the installed SVG deck through the ".svglayer" files
// make-assets wrote, else from the generated faces; both in two and in four colours.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/sdl/svg_picture.h"
#include "sdl_test_support.h"

namespace engine::test {
namespace {

const std::filesystem::path kImages = std::filesystem::path(VORLIN_GENERATED_ASSETS_DIR) / "Images";

// Joined with a suit as "ace_spades", these form the picture file names, so the spelling has to
// match the files.
const char* const kValues[] = {"ace",   "two",  "three", "four", "five",  "six", "seven",
                               "eight", "nine", "ten",   "jack", "queen", "king"};
const char* const kSuits[] = {"spades", "hearts", "diamonds", "clubs"};

std::vector<std::string> FaceNames() {
    std::vector<std::string> names;
    for (const char* suit : kSuits) {
        for (const char* value : kValues) names.push_back(std::string(value) + "_" + suit);
    }
    return names;
}

// The layer file sits beside the picture under the same name with another extension. No value
// means that it could not be opened.
std::optional<SvgLayer> LayerOf(const std::filesystem::path& png) {
    auto file = png;
    file.replace_extension(".svglayer");
    std::ifstream in(file);
    if (!in) return std::nullopt;
    return ParseSvgLayer(std::string(std::istreambuf_iterator<char>(in), {}));
}

// One card stands for the whole deck. The layer file alone is not enough, since the SVG document
// it names may be absent from this machine.
bool DeckInstalled() {
    const auto layer = LayerOf(kImages / "Deck" / "ace_spades.png");
    return layer && std::filesystem::exists(layer->document);
}

// Pitch counts bytes and may include padding, so the row is stepped in bytes before the cast. The
// surface must have 32-bit pixels with alpha in the top byte, and x and y must lie inside it.
Uint32 At(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                           static_cast<std::ptrdiff_t>(y) * s.pitch)[x];
}

double OpaqueShare(const SDL_Surface& s) {
    int opaque = 0;
    for (int y = 0; y < s.h; ++y) {
        // Only full alpha counts, so the smoothed pixels along the round corners are left out.
        for (int x = 0; x < s.w; ++x) opaque += At(s, x, y) >> 24 == 0xFF;
    }
    return static_cast<double>(opaque) / (s.w * s.h);
}

// Pixels whose colour differs noticeably, as a share of the picture.
double DifferingShare(const SDL_Surface& a, const SDL_Surface& b) {
    int differing = 0;
    // Walks the size of the first picture, so the second must be at least as large.
    for (int y = 0; y < a.h; ++y) {
        for (int x = 0; x < a.w; ++x) {
            const Uint32 p = At(a, x, y);
            const Uint32 q = At(b, x, y);
            int distance = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                distance += std::abs(static_cast<int>(p >> shift & 0xFF) -
                                     static_cast<int>(q >> shift & 0xFF));
            }
            // The distance adds up all four channels, alpha included. A change of 12 in each gives
            // 48 and is ignored; 13 in each gives 52 and counts. This keeps small rounding
            // differences out of the share.
            differing += distance > 48;
        }
    }
    return static_cast<double>(differing) / (a.w * a.h);
}

SurfacePtr LoadPng(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    // A PNG may load in various pixel formats; converting to ARGB8888 gives the layout that At and
    // the colour shifts rely on.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(loaded);
    return converted;
}

class SvgDeckTest : public OffscreenTest {
  protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // A skip in SetUp keeps the test body from running, so the tests below may take the deck
        // for granted.
        if (!DeckInstalled()) GTEST_SKIP() << "no SVG deck installed: the generated cards serve";
    }
    // An empty folder name leads straight to the Images folder, where the card back lies. A null
    // result means that the picture has no layer file or the renderer returned none, and callers
    // must test for it before use.
    SurfacePtr Render(const std::string& folder, const std::string& name, int w, int h) {
        const auto layer = LayerOf(kImages / folder / (name + ".png"));
        if (!layer) return nullptr;
        return svg.Render(*layer, w, h);
    }
    SvgRenderer svg;
};

// A card's pixels: a card nearly fills its cell (the corners are round), opaque.
TEST_F(SvgDeckTest, EveryFaceAndTheBackAreDrawnWholeAtEverySize) {
    std::vector<std::pair<std::string, std::string>> pictures;
    for (const char* folder : {"Deck", "DeckFourColour"}) {
        for (const std::string& name : FaceNames()) pictures.emplace_back(folder, name);
    }
    pictures.emplace_back("", "card_back");
    // Both sizes keep the proportion of 7 to 10. With 52 faces in each of two folders and one
    // back, that makes 105 pictures and 210 drawings.
    for (const auto& [w, h] : {std::pair{35, 50}, std::pair{140, 200}}) {
        for (const auto& [folder, name] : pictures) {
            SCOPED_TRACE(folder + "/" + name + " at " + std::to_string(w) + "x" +
                         std::to_string(h));
            SurfacePtr card = Render(folder, name, w, h);
            // Has to be an ASSERT, because the lines after it dereference the surface.
            ASSERT_TRUE(card);
            EXPECT_EQ(card->w, w);
            EXPECT_EQ(card->h, h);
            EXPECT_GT(OpaqueShare(*card), 0.9);
            EXPECT_EQ(At(*card, w / 2, h / 2) >> 24, 0xFFu);
        }
    }
    EXPECT_EQ(CountLogLines("images:"), 0);
}

// Four colours as usual: clubs green, diamonds blue, hearts red and spades black as they were.
TEST_F(SvgDeckTest, FourColoursChangeClubsAndDiamondsOnly) {
    for (const char* value : kValues) {
        for (const char* suit : kSuits) {
            const std::string name = std::string(value) + "_" + suit;
            SCOPED_TRACE(name);
            SurfacePtr two = Render("Deck", name, 70, 100);
            SurfacePtr four = Render("DeckFourColour", name, 70, 100);
            ASSERT_TRUE(two && four);
            const double differing = DifferingShare(*two, *four);
            const bool recoloured = std::string(suit) == "clubs" || std::string(suit) == "diamonds";
            if (recoloured) {
                // At 70 by 100 a share of 0.01 is 70 pixels of 7000.
                EXPECT_GT(differing, 0.01);  // at least the corner marks
            } else {
                EXPECT_LT(differing, 0.01);  // a figure may hold a touch of the colours
            }
        }
    }
    // The large pip in the middle of each ace.
    const struct {
        const char* ace;
        int r, g, b;
    } aces[] = {{"ace_clubs", 69, 161, 108},
                {"ace_diamonds", 42, 98, 201},
                {"ace_hearts", 240, 87, 66},
                {"ace_spades", 55, 67, 78}};
    for (const auto& c : aces) {
        SurfacePtr four = Render("DeckFourColour", c.ace, 70, 100);
        ASSERT_TRUE(four);
        // The centre of a 70 by 100 card, where an ace has its large pip.
        const Uint32 p = At(*four, 35, 50);
        // The casts keep the low byte after each shift, so red does not pick up alpha bits. Alpha
        // is given as 255 on both sides and thus plays no part.
        EXPECT_TRUE(Near({static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                          static_cast<std::uint8_t>(p), 255},
                         {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                          static_cast<std::uint8_t>(c.b), 255}))
            << c.ace << std::hex << " " << p;
    }
}

// Without the deck the generated faces serve, in four colours too: clubs green, diamonds blue.
TEST(GeneratedDeck, FourColoursTintClubsAndDiamondsOnly) {
    // Needs no installed deck and is never skipped: it reads the PNG files directly and passes the
    // SVG layers by.
    for (const std::string& name : FaceNames()) {
        SCOPED_TRACE(name);
        SurfacePtr two = LoadPng(kImages / "Deck" / (name + ".png"));
        SurfacePtr four = LoadPng(kImages / "DeckFourColour" / (name + ".png"));
        ASSERT_TRUE(two && four);
        // DifferingShare takes its bounds from the first picture only, so equal sizes must be
        // established before it is called.
        ASSERT_EQ(four->w, two->w);
        ASSERT_EQ(four->h, two->h);
        const bool tinted = name.ends_with("clubs") || name.ends_with("diamonds");
        const double differing = DifferingShare(*two, *four);
        if (tinted) {
            EXPECT_GT(differing, 0.01);
        } else {
            // Stricter than for the SVG deck: not one pixel may differ by more than
            // DifferingShare's threshold.
            EXPECT_EQ(differing, 0);
        }
        // The top corner's mark: green for clubs, blue for diamonds.
        if (!tinted) continue;
        // Zero doubles as "not found yet" and ends the outer loop once it changes, since the break
        // leaves only the inner one. If nothing is found, all channels stay 0 and the comparisons
        // below fail.
        Uint32 ink = 0;
        for (int y = 10; y < 40 && !ink; ++y) {
            for (int x = 10; x < 30; ++x) {
                const Uint32 p = At(*four, x, y);
                // White adds up to 765, so a limit of 400 passes over the card's ground and pale
                // edge pixels and stops at the first clearly inked one.
                if ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF) < 400) {
                    ink = p;
                    break;
                }
            }
        }
        const int r = ink >> 16 & 0xFF, g = ink >> 8 & 0xFF, b = ink & 0xFF;
        if (name.ends_with("clubs")) {
            // Margins rather than exact values leave room for smoothing. A green such as 69, 161,
            // 108 passes, as 161 is above both 109 and 148, while a grey or black mark fails.
            EXPECT_GT(g, r + 40);
            EXPECT_GT(g, b + 40);
        } else {
            // A blue such as 42, 98, 201 passes, as 201 is above both 102 and 138.
            EXPECT_GT(b, r + 60);
            EXPECT_GT(b, g + 40);
        }
    }
}

}  // namespace
}  // namespace engine::test
