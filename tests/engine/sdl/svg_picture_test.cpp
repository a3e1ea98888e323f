#include "engine/sdl/svg_picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/sdl/font_library.h"
#include "engine/sdl/image_cache.h"
#include "engine/sdl/label_renderer.h"
#include "engine/sdl/scene_renderer.h"
#include "sdl_test_support.h"

namespace engine::test {
namespace {

// A sheet of two 100 × 100 cells: a red square in the left one, a half-transparent blue disc
// in the right one.
constexpr const char* kSheet = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
  <rect id="red" x="10" y="10" width="80" height="80" fill="#ff0000"/>
  <circle id="blue" cx="150" cy="50" r="40" fill="#0000ff" fill-opacity="0.5"/>
</svg>)";

// Expects 32-bit pixels with alpha in the top byte, then red, green and blue, so 0xFF00FF00 reads
// as {0, 255, 0, 255}. The caller keeps x and y inside the surface.
Color PixelOf(const SDL_Surface& surface, int x, int y) {
    // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
    // the cast to whole pixels.
    const auto* row = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch);
    const Uint32 p = row[x];
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
}

// An output stream does not create directories, so the parents come first. The stream is a
// temporary and closes at the end of its statement, so the file can be read as soon as this
// returns.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::trunc) << text;
}

TEST(SvgLayerFile, ReadsTheDocumentTheElementAndTheCell) {
    // The path contains a space, so a value runs to the end of its line. The cell reads column,
    // row, columns, rows: column 0 and row 3 of a grid 13 wide and 5 high.
    const auto layer =
        ParseSvgLayer("document /decks/a deck.svgz\nelement #spade_1\ncell 0 3 13 5\n");
    ASSERT_TRUE(layer);
    EXPECT_EQ(*layer, (SvgLayer{"/decks/a deck.svgz", "#spade_1", 0, 3, 13, 5, ""}));
    EXPECT_EQ(ParseSvgLayer(FormatSvgLayer(*layer)), layer);

    // Quotes, spaces, a colon and a '#' inside the stylesheet must survive both parsing and
    // formatting. The text also ends without a newline here.
    const std::string css = R"([style*="fill:#e9cd3f"] { fill: #2a62c9 !important })";
    const auto styled =
        ParseSvgLayer("document d.svg\nelement #a\ncell 0 0 1 1\nstylesheet " + css);
    ASSERT_TRUE(styled);
    EXPECT_EQ(styled->stylesheet, css);
    EXPECT_EQ(ParseSvgLayer(FormatSvgLayer(*styled)), styled);
}

TEST(SvgLayerFile, RefusesWhatDoesNotNameOneCell) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"element #a\ncell 0 0 1 1\n", "no document"},
        {"document d.svg\ncell 0 0 1 1\n", "no element"},
        {"document d.svg\nelement #a\n", "no cell"},
        {"document d.svg\nelement #a\ncell 0 0 1\n", "a number short"},
        {"document d.svg\nelement #a\ncell 0 0 1 1 1\n", "a number too many"},
        {"document d.svg\nelement #a\ncell 13 0 13 5\n", "a column past the grid"},
        {"document d.svg\nelement #a\ncell 0 -1 13 5\n", "a row before the grid"},
        {"document d.svg\nelement #a\ncell 0 0 0 5\n", "no columns"},
        {"", "empty"},
    };
    // Columns and rows count from 0, so column 13 of 13 is already outside: the last one is 12.
    for (const auto& c : cases) EXPECT_FALSE(ParseSvgLayer(c.text)) << c.why;
}

class SvgRendererTest : public OffscreenTest {
  protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        root = UniqueTempDir("svg");
        WriteText(root / "sheet.svg", kSheet);
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        OffscreenTest::TearDown();
    }
    // Cuts the sheet into two columns and one row: column 0 is the cell with the square, column 1
    // the one with the disc.
    SvgLayer Layer(const char* element, int column) const {
        return {root / "sheet.svg", element, column, 0, 2, 1, ""};
    }

    std::filesystem::path root;
    SvgRenderer svg;
};

TEST_F(SvgRendererTest, DrawsTheElementsCellAtTheSizeAsked) {
    // One size below the cell's own 100 x 100, one that is not square and one above it.
    for (const auto& [w, h] : {std::pair{20, 20}, std::pair{73, 51}, std::pair{300, 300}}) {
        SurfacePtr red = svg.Render(Layer("#red", 0), w, h);
        ASSERT_TRUE(red);
        EXPECT_EQ(red->w, w);
        EXPECT_EQ(red->h, h);
        EXPECT_EQ(PixelOf(*red, w / 2, h / 2), (Color{255, 0, 0, 255}));
        // The square starts a tenth of the way in, at pixel 2 of 20 or 30 of 300, so the corner
        // stays transparent.
        EXPECT_EQ(PixelOf(*red, 0, 0).a, 0) << "outside the square";
    }
}

TEST_F(SvgRendererTest, DrawsOnlyTheElementAndInStraightColours) {
    // The right cell holds the disc and nothing of the square.
    SurfacePtr blue = svg.Render(Layer("#blue", 1), 100, 100);
    ASSERT_TRUE(blue);
    const Color centre = PixelOf(*blue, 50, 50);
    // Half of 255 is about 128 for the alpha. Straight colours keep blue at 255; multiplied by the
    // alpha it would be about 128 too.
    EXPECT_TRUE(Near(centre, Color{0, 0, 255, 128})) << centre;
    EXPECT_NEAR(centre.a, 128, 2);
    // Drawn alone, the disc leaves the square's cell empty.
    SurfacePtr alone = svg.Render(Layer("#blue", 0), 100, 100);
    ASSERT_TRUE(alone);
    // The middle of this cell would be opaque red if the rest of the document were drawn along
    // with the disc.
    EXPECT_EQ(PixelOf(*alone, 50, 50).a, 0);
}

TEST_F(SvgRendererTest, AStylesheetRecoloursItsOwnCopyOfTheDocument) {
    SvgLayer green = Layer("#red", 0);
    green.stylesheet = R"([id="red"] { fill: #00ff00 })";
    // The styled layer is drawn first on purpose: if its rule stayed in a document shared by both
    // layers, the plain square after it would come out green.
    SurfacePtr styled = svg.Render(green, 50, 50);
    SurfacePtr plain = svg.Render(Layer("#red", 0), 50, 50);
    ASSERT_TRUE(styled && plain);
    EXPECT_EQ(PixelOf(*styled, 25, 25), (Color{0, 255, 0, 255}));
    EXPECT_EQ(PixelOf(*plain, 25, 25), (Color{255, 0, 0, 255}));
}

TEST_F(SvgRendererTest, AMissingDocumentOrElementDrawsNothingAndIsLoggedOnce) {
    EXPECT_FALSE(svg.Render(Layer("#green", 0), 50, 50));
    EXPECT_FALSE(svg.Render(Layer("#green", 0), 60, 60));
    // Two failed calls at different sizes leave one line, so asking for another size does not log
    // the same missing element again.
    EXPECT_EQ(CountLogLines("#green"), 1);
    const SvgLayer gone{root / "gone.svgz", "#red", 0, 0, 1, 1, ""};
    EXPECT_FALSE(svg.Render(gone, 50, 50));
    EXPECT_FALSE(svg.Render(gone, 50, 50));
    EXPECT_EQ(CountLogLines("gone.svgz"), 1);
    // The element exists, but a width of zero leaves nothing to draw.
    EXPECT_FALSE(svg.Render(Layer("#red", 0), 0, 10));
}

// Sets up two pictures with the same PNG: "red" has a layer that can be drawn, "lost" has one
// whose document does not exist.
class VectorImageCacheTest : public SvgRendererTest {
  protected:
    void SetUp() override {
        SvgRendererTest::SetUp();
        // The PNG that stands in: 8 × 8 green.
        SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(png, nullptr, 0xFF00FF00);
        std::filesystem::create_directories(root / "Images");
        IMG_SavePNG(png, (root / "Images" / "red.png").c_str());
        IMG_SavePNG(png, (root / "Images" / "lost.png").c_str());
        // Saving does not take the surface over, so one surface serves both files and is freed
        // here.
        SDL_FreeSurface(png);
        WriteText(root / "Images" / "red.svglayer", FormatSvgLayer(Layer("#red", 0)));
        WriteText(root / "Images" / "lost.svglayer",
                  FormatSvgLayer({root / "not-installed.svgz", "#red", 0, 0, 1, 1, ""}));
        images = std::make_unique<ImageCache>(window->Renderer(), ResourceLocator({root}));
    }
    void TearDown() override {
        // The cache was made with the window's renderer, so it goes before the base fixture takes
        // down what it set up.
        images.reset();
        SvgRendererTest::TearDown();
    }
    std::unique_ptr<ImageCache> images;
};

TEST_F(VectorImageCacheTest, APictureCutFromAnSvgIsDrawnForEachSize) {
    for (const auto& [w, h] : {std::pair{70, 100}, std::pair{140, 200}, std::pair{35, 50}}) {
        const LoadedImage& image = images->Get("Images/red", w, h);
        EXPECT_FALSE(image.missing);
        // The cache draws at the stepped size, which can be a little above the one asked for: 100
        // and 200 stay as they are, while 101 would give 102.
        EXPECT_EQ(image.width, ImageCache::RenderedSize(w));
        EXPECT_EQ(image.height, ImageCache::RenderedSize(h));
    }
    // Asked again, a size is not drawn anew.
    const SDL_Texture* first = images->Get("Images/red", 70, 100).texture;
    // Comparing the pointers shows that the texture itself is reused, not an equal one drawn
    // again.
    EXPECT_EQ(images->Get("Images/red", 70, 100).texture, first);
    // Without a size the PNG serves.
    EXPECT_EQ(images->Get("Images/red").width, 8);
}

TEST_F(VectorImageCacheTest, ItsPngStandsInWhenTheDocumentIsNotThere) {
    const LoadedImage& image = images->Get("Images/lost", 70, 100);
    EXPECT_FALSE(image.missing);
    // A width of 8 instead of 70 shows that the PNG was used. The second request below has another
    // size and must not add a log line.
    EXPECT_EQ(image.width, 8);
    images->Get("Images/lost", 140, 200);
    EXPECT_EQ(CountLogLines("not-installed.svgz"), 1);
}

TEST_F(VectorImageCacheTest, ALayerServesOnlyThePictureBesideIt) {
    // A root before the generated one holds its own picture of the same name: that one is drawn.
    const auto first = root / "first";
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 5, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    std::filesystem::create_directories(first / "Images");
    IMG_SavePNG(png, (first / "Images" / "red.png").c_str());
    SDL_FreeSurface(png);
    ImageCache layered(window->Renderer(), ResourceLocator({first, root}));
    // The first root has a PNG but no layer file, the second has both. A width of 5 means the
    // first root's PNG; the second root's would give 8 and its layer 70.
    EXPECT_EQ(layered.Get("Images/red", 70, 100).width, 5);
}

// The renderer asks for the size it draws: the square comes from the SVG (red), not the PNG
// (green), and is sharp-edged at its size.
TEST_F(VectorImageCacheTest, TheSceneRendererDrawsTheLayerAtItsSize) {
    FontLibrary fonts;
    // The scene has no text; the labels are here because the scene renderer takes them.
    LabelRenderer labels(window->Renderer(), fonts);
    SceneRenderer renderer(window->Renderer(), *images, labels);
    Scene scene("S");
    Element& card = scene.Root().AddChild("Card");
    card.SetSize({100, 100});
    card.Add(Image{"Images/red"});
    scene.SetScreenSize({800, 600});
    renderer.Draw(scene, window->Viewport());
    // 100 units centred on the window: the square's ink from 10 to 90 of them.
    EXPECT_TRUE(Near(PixelAt(400, 300), Color{255, 0, 0, 255})) << PixelAt(400, 300);
    // The card spans x from 350 to 450 and its square from 360 to 440. So 362 is just inside the
    // square, and 358 is outside it but still on the card, where a stretched PNG would show green.
    EXPECT_TRUE(Near(PixelAt(400 - 38, 300), Color{255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(400 - 42, 300), Color{0, 0, 0, 255})) << "the cell's empty edge";
}

TEST(RenderedSize, StepsAreSmallAgainstTheSize) {
    const struct {
        int asked, rendered;
    } cases[] = {{1, 1},     {0, 1},     {31, 31},   {63, 63},   {64, 64},   {65, 66},
                 {100, 100}, {101, 102}, {129, 132}, {200, 200}, {201, 204}, {1000, 1008}};
    // The step grows with the size: 65 goes up by 1 to 66, 129 by 3 to 132 and 1000 by 8 to 1008.
    // Asking for 0 gives 1, so the result is not empty.
    for (const auto& c : cases) EXPECT_EQ(ImageCache::RenderedSize(c.asked), c.rendered) << c.asked;
    for (int asked = 1; asked < 3000; ++asked) {
        const int rendered = ImageCache::RenderedSize(asked);
        ASSERT_GE(rendered, asked);
        // Whole-number division makes this strict for small sizes: below 32 the allowance is 0, so
        // the size must be exact, while 65 may grow by 2 and 1000 by 31.
        ASSERT_LE(rendered - asked, asked / 32) << asked;
    }
}

}  // namespace
}  // namespace engine::test
