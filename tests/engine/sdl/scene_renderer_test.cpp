/*
 * Draws small scenes offscreen and checks single pixels, or whole frames, of the result. The
 * fixture writes one-colour pictures to a temporary folder and builds the caches and the scene
 * renderer on the window's SDL renderer; a test then adds elements, calls Draw and reads pixels
 * back. In the 800 by 600 window one unit is one pixel, so a child of the root placed at (x, y) is
 * centred on pixel (400 + x, 300 - y). A test that opens another window has to call Start again
 * before it draws.
 */
#include "engine/sdl/scene_renderer.h"

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/sdl/font_library.h"
#include "sdl_test_support.h"

namespace engine::test {
namespace {

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kGreen{23, 70, 49, 255};
constexpr Color kGold{250, 206, 51, 255};
constexpr Color kMagenta{255, 0, 255, 255};

void WritePng(const std::filesystem::path& file, int w, int h, Uint32 argb) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, argb);
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
}

class SceneRendererTest : public OffscreenTest {
  protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        root = UniqueTempDir("renderer");
        WritePng(root / "Images" / "white.png", 8, 8, 0xFFFFFFFF);
        WritePng(root / "Images" / "red.png", 8, 8, 0xFFFF0000);
        Start();
    }
    // Users go before what they use: the scene renderer was built on the labels and images, the
    // labels on the fonts, and the base class then destroys the window whose SDL renderer they
    // draw with.
    void TearDown() override {
        renderer.reset();
        labels.reset();
        images.reset();
        fonts.reset();
        std::filesystem::remove_all(root);
        OffscreenTest::TearDown();
    }

    // Builds the drawing objects for the present window, whose SDL renderer differs from that of
    // an earlier one. The font library is replaced only once the labels built on it are gone.
    void Start() {
        renderer.reset();
        labels.reset();
        images.reset();
        fonts = std::make_unique<FontLibrary>();
        images = std::make_unique<ImageCache>(window->Renderer(), ResourceLocator({root}));
        labels = std::make_unique<LabelRenderer>(window->Renderer(), *fonts);
        renderer = std::make_unique<SceneRenderer>(window->Renderer(), *images, *labels);
    }

    // The position is relative to the parent, with y pointing up. The returned element lets a test
    // go on to set a rotation, a stretch or an anchor.
    Element& AddImage(Element& parent, const std::string& name, Vec2 at, Vec2 size,
                      const std::string& resource, Color tint = {}) {
        Element& e = parent.AddChild(name);
        e.SetLocalPosition(at);
        e.SetSize(size);
        e.Add(Image{resource, tint});
        return e;
    }

    void Draw() {
        // The scene has to know the viewport's size before it is drawn, since stretched and
        // anchored elements take their place from it.
        scene.SetScreenSize(
            {static_cast<float>(window->Viewport().w), static_cast<float>(window->Viewport().h)});
        renderer->Draw(scene, window->Viewport());
    }

    std::filesystem::path root;
    Scene scene{"S"};
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<ImageCache> images;
    std::unique_ptr<LabelRenderer> labels;
    std::unique_ptr<SceneRenderer> renderer;
};

TEST_F(SceneRendererTest, ImagesAreTintedAndPlacedWithYUp) {
    // Centre (200, 400) from the bottom-left: 200 pixels from the top.
    AddImage(scene.Root(), "Plate", {-200, 100}, {100, 50}, "Images/white", kGreen);
    Draw();
    EXPECT_PRED2(Near, PixelAt(200, 200), kGreen);
    EXPECT_PRED2(Near, PixelAt(152, 178), kGreen) << "inside its top-left corner";
    EXPECT_PRED2(Near, PixelAt(200, 400), kBlack) << "not mirrored";
    EXPECT_PRED2(Near, PixelAt(260, 200), kBlack) << "not wider than its size";
}

TEST_F(SceneRendererTest, LaterSiblingsAndChildrenDrawOnTop) {
    // Back covers x 300 to 500 and y 200 to 400. Child is centred on (350, 300) and Front on (450,
    // 300), both over Back, while (400, 380) lies below both and still shows Back.
    Element& back = AddImage(scene.Root(), "Back", {0, 0}, {200, 200}, "Images/white", kGreen);
    AddImage(back, "Child", {-50, 0}, {40, 40}, "Images/red");
    AddImage(scene.Root(), "Front", {50, 0}, {40, 40}, "Images/white", kGold);
    Draw();
    EXPECT_PRED2(Near, PixelAt(350, 300), (Color{255, 0, 0, 255}));
    EXPECT_PRED2(Near, PixelAt(450, 300), kGold);
    EXPECT_PRED2(Near, PixelAt(400, 380), kGreen);
}

TEST_F(SceneRendererTest, HiddenElementsTemplatesAndWhatIsBelowThemAreNotDrawn) {
    Element& hidden = AddImage(scene.Root(), "Hidden", {-200, 0}, {100, 100}, "Images/white");
    hidden.SetActive(false);
    AddImage(hidden, "Inside", {0, 0}, {50, 50}, "Images/red");
    Element& templ = AddImage(scene.Root(), "Template", {200, 0}, {100, 100}, "Images/white");
    templ.SetTemplate(true);
    AddImage(templ, "Inside", {0, 0}, {50, 50}, "Images/red");
    Draw();
    // Parent and child overlap at their shared centre, so black here shows that neither was drawn.
    EXPECT_PRED2(Near, PixelAt(200, 300), kBlack);
    EXPECT_PRED2(Near, PixelAt(600, 300), kBlack);
}

TEST_F(SceneRendererTest, ScrollViewsClipTheirContent) {
    Element& view = scene.Root().AddChild("View");
    view.SetSize({200, 100});
    view.Add(ScrollView{.content = "Content"});
    // The view covers y 250 to 350 and the content y 0 to 600, so without clipping the samples at
    // 240 and 360 would be gold.
    AddImage(view, "Content", {0, 0}, {200, 600}, "Images/white", kGold);
    Draw();
    EXPECT_PRED2(Near, PixelAt(400, 260), kGold) << "inside the viewport";
    EXPECT_PRED2(Near, PixelAt(400, 240), kBlack) << "content above the viewport is cut off";
    EXPECT_PRED2(Near, PixelAt(400, 360), kBlack) << "and below";
}

TEST_F(SceneRendererTest, AMissingPictureIsAPlaceholderReportedOnce) {
    AddImage(scene.Root(), "A", {-200, 0}, {100, 100}, "Images/nowhere", kGreen);
    AddImage(scene.Root(), "B", {200, 0}, {100, 100}, "Images/nowhere");
    Draw();
    // Two elements drawn twice use the missing picture four times, yet the log gets one line.
    Draw();
    EXPECT_EQ(CountLogLines("Images/nowhere"), 1);
    // Multiplied by A's green tint, magenta would come out as about (23, 0, 49).
    EXPECT_PRED2(Near, PixelAt(200, 262), kMagenta) << "untinted, hard to miss";
    EXPECT_PRED2(Near, PixelAt(620, 290), kMagenta);
}

TEST_F(SceneRendererTest, AWideWindowIsFilledEdgeToEdge) {
    OpenWindow(1000, 600);
    Start();
    AddImage(scene.Root(), "Felt", {0, 0}, {0, 0}, "Images/white", kGreen).SetStretch({true, true});
    Element& edge = AddImage(scene.Root(), "AtTheLeftEdge", {50, 0}, {100, 100}, "Images/red");
    // The position now counts from the left edge: centred at 50 and 100 wide, the picture covers x
    // 0 to 100, so 10 is red and 110 is felt.
    edge.SetAnchor(Alignment::middleLeft);
    Draw();
    EXPECT_PRED2(Near, PixelAt(5, 100), kGreen) << "no bars: the felt reaches the sides";
    EXPECT_PRED2(Near, PixelAt(995, 500), kGreen);
    EXPECT_PRED2(Near, PixelAt(10, 300), (Color{255, 0, 0, 255})) << "anchored to the left side";
    EXPECT_PRED2(Near, PixelAt(110, 300), kGreen);
}

TEST_F(SceneRendererTest, RotationTurnsThePicture) {
    // A bar 20 wide and 200 high, a quarter turn: now 200 wide.
    AddImage(scene.Root(), "Bar", {0, 0}, {20, 200}, "Images/white", kGold).SetRotation(90);
    Draw();
    // Upright, the bar would cover x 390 to 410 and y 200 to 400; turned, it covers x 300 to 500
    // and y 290 to 310. Without the turn the two samples would swap colours.
    EXPECT_PRED2(Near, PixelAt(480, 300), kGold);
    EXPECT_PRED2(Near, PixelAt(400, 220), kBlack);
}

TEST_F(SceneRendererTest, LabelsDrawTheirTextInTheirColour) {
    Element& label = scene.Root().AddChild("Label");
    label.SetSize({300, 60});
    label.Add(
        Text{.text = "<color=#FF0000>ŠĐ</color>", .fontSize = 40, .color = {255, 255, 255, 255}});
    Draw();
    int red = 0;
    int white = 0;
    for (int y = 270; y < 330; ++y) {
        for (int x = 250; x < 550; ++x) {
            const Color c = PixelAt(x, y);
            // Counts by threshold, as smoothed letter edges blend red with the black behind them.
            // Such a blend keeps green near 0, so it cannot pass for white.
            red += c.r > 200 && c.g < 60;
            white += c.r > 200 && c.g > 200;
        }
    }
    EXPECT_GT(red, 100) << "the tagged letters are drawn in red";
    EXPECT_EQ(white, 0) << "and nothing in the label's own white";
}

// Every pixel of the window, to compare frames exactly.
std::vector<Uint32> AllPixels(SdlWindow& window) {
    const PixelRect drawable = window.Drawable();
    std::vector<Uint32> pixels(static_cast<std::size_t>(drawable.w) * drawable.h);
    SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         drawable.w * 4);
    return pixels;
}

TEST_F(SceneRendererTest, FramesDrawnOverWhatStayedTheSameEqualWholeDraws) {
    // Half transparency gives away a call drawn twice: white over the green felt takes red from 23
    // to about 139, and a second pass would take it to about 197.
    WritePng(root / "Images" / "half.png", 8, 8, 0x80FFFFFF);
    // A scaled felt, a rotated card, a label, a scroll view's clipped content and a half
    // transparent picture over the others: every kind of drawing call, overlapping.
    AddImage(scene.Root(), "Felt", {0, 0}, {800, 600}, "Images/white", kGreen);
    Element& card = AddImage(scene.Root(), "Card", {-100, 40}, {70, 100}, "Images/red");
    card.SetRotation(30);
    Element& label = scene.Root().AddChild("Label");
    label.SetSize({300, 60});
    label.Add(Text{.text = "Ti si na potezu.", .fontSize = 30, .color = kGold});
    Element& view = scene.Root().AddChild("View");
    view.SetSize({200, 100});
    view.SetLocalPosition({200, -150});
    view.Add(ScrollView{.content = "Content"});
    AddImage(view, "Content", {0, 0}, {180, 300}, "Images/white", kGold);
    Element& glass = AddImage(scene.Root(), "Glass", {50, 0}, {300, 200}, "Images/half");

    // The steps add up: each changes the scene left by the one before, and they vary which drawing
    // call is the first to differ from the last frame.
    const std::function<void()> frames[] = {
        [] {},
        [&] {
            glass.SetLocalPosition({60, 10});
        },                              // the last call moves
        [&] { card.SetRotation(45); },  // an earlier one
        [&] {
            glass.SetLocalPosition({70, 20});
        },                                                                  // the last again
        [&] { label.Edit<Text>()->text = "It's your turn."; },              // in the middle
        [&] { scene.Root().Require("Felt").Edit<Image>()->tint = kGold; },  // the first
        [&] { glass.SetActive(false); },                                    // one call fewer
        [&] { glass.SetActive(true); },                                     // and back
    };
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        frames[i]();
        Draw();
        // Read before the comparison draws, because both renderers draw into the same window.
        const std::vector<Uint32> kept = AllPixels(*window);
        // Frames 1 and 3 move only the glass, the last call, so calls before it can be kept. The
        // indexes follow the array above and must change with it.
        if (i == 1 || i == 3) {
            EXPECT_GT(renderer->KeptCalls(), 0u) << "frame " << i;
        }
        // A renderer with nothing kept draws every call.
        ImageCache freshImages(window->Renderer(), ResourceLocator({root}));
        LabelRenderer freshLabels(window->Renderer(), *fonts);
        SceneRenderer fresh(window->Renderer(), freshImages, freshLabels);
        fresh.Draw(scene, window->Viewport());
        EXPECT_EQ(fresh.KeptCalls(), 0u);
        EXPECT_TRUE(AllPixels(*window) == kept) << "frame " << i;
    }
}

}  // namespace
}  // namespace engine::test
