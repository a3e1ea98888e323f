#include "engine/ui/tree_edit.h"
#include "rendered_scene_fixture.h"

namespace engine::test {
namespace {

// Both renderers: the software one of the screenshots and the accelerated one of most devices.
class SeamTest : public RenderedSceneTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // The GL driver keeps allocations the leak checker reports once it is unloaded.
        if (GetParam()) GTEST_SKIP() << "the accelerated renderer runs in the other builds";
#endif
        accelerated = GetParam();
        RenderedSceneTest::SetUp();
        if (accelerated && RendererName() == "software") {
            GTEST_SKIP() << "no accelerated renderer on this machine";
        }
    }

    std::string RendererName() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(window->Renderer(), &info);
        return info.name;
    }
};

TEST_P(SeamTest, NineSlicedPicturesHaveNoSeamsAtAwkwardSizesAndPositions) {
    struct Case {
        int windowWidth;
        int windowHeight;
        Vec2 at;
        Vec2 size;
    };
    const Case cases[] = {
        {800, 600, {0, 0}, {200, 60}},                  // whole pixels
        {1013, 761, {13.37f, -7.71f}, {97.3f, 41.9f}},  // a scale of 1.268
        {1280, 600, {-101.5f, 33.25f}, {180.3f, 37.7f}},
        {777, 555, {250.1f, 120.9f}, {60.7f, 23.3f}},  // smaller than one unit per pixel
        {1600, 1200, {-0.3f, 0.7f}, {411.1f, 203.9f}},
    };
    for (const Case& c : cases) {
        Element& button = Add("Button", "Images/sliced", c.at, c.size);
        Draw(c.windowWidth, c.windowHeight);
        const PixelRect drawn = DrawnRect(button);
        SCOPED_TRACE(::testing::Message()
                     << c.windowWidth << " x " << c.windowHeight << ", at " << c.at.x << ", "
                     << c.at.y << " size " << c.size.x << " x " << c.size.y);
        // The outline is scaled to one or two pixels; everything within is the fill.
        EXPECT_TRUE(UniformInside(drawn, 3));
        Destroy(button);
        scene.CollectGarbage();
    }
}

TEST_P(SeamTest, NeighboursThatShareAnEdgeMeetWithoutAGap) {
    // Three plain pictures side by side at fractional positions: one uniform strip.
    const float widthUnits = 33.7f;
    for (int i = 0; i < 3; ++i) {
        Add("Tile" + std::to_string(i), "Images/plain",
            {-50.2f + widthUnits * static_cast<float>(i), 10.3f}, {widthUnits, 21.9f});
    }
    Draw(1013, 761);
    const PixelRect first = DrawnRect(scene.Root().Child(0));
    const PixelRect last = DrawnRect(scene.Root().Child(2));
    const PixelRect strip{first.x, first.y, last.x + last.w - first.x, first.h};
    EXPECT_TRUE(UniformInside(strip, 0));
    EXPECT_NE(At(strip.x - 1, strip.y + 2), kFillColor) << "and nothing spills out";
    EXPECT_NE(At(strip.x + strip.w, strip.y + 2), kFillColor);
}

INSTANTIATE_TEST_SUITE_P(Renderers, SeamTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Accelerated" : "Software";
                         });

}  // namespace
}  // namespace engine::test
