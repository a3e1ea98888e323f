#pragma once

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sdl/font_library.h"
#include "engine/sdl/pixel_snap.h"
#include "engine/sdl/scene_renderer.h"
#include "sdl_test_support.h"

namespace engine::test {

inline constexpr Uint32 kFill = 0xFF3080C0;
inline constexpr Uint32 kOutline = 0xFF102030;
inline constexpr Color kFillColor{0x30, 0x80, 0xC0, 255};

// A rounded button's picture: a one-pixel dark outline around a uniform fill, with nine-slice
// borders of 8 pixels at 2 pixels per unit, as the generated buttons and panels have; and a
// plain picture of the fill alone.
inline void WriteTestPictures(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "Images");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 24, 24, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, kOutline);
    const SDL_Rect inside{1, 1, 22, 22};
    SDL_FillRect(surface, &inside, kFill);
    IMG_SavePNG(surface, (dir / "Images" / "sliced.png").c_str());
    SDL_FreeSurface(surface);
    std::ofstream(dir / "Images" / "sliced.slice") << "8 8 8 8 2\n";
    surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, kFill);
    IMG_SavePNG(surface, (dir / "Images" / "plain.png").c_str());
    SDL_FreeSurface(surface);
}

// Draws a scene offscreen with the software renderer and reads every pixel back.
class RenderedSceneTest : public OffscreenTest {
  protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        root = UniqueTempDir("rendered");
        WriteTestPictures(root);
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        OffscreenTest::TearDown();
    }

    // Draws the scene in a window of the given size and reads back every pixel.
    void Draw(int windowWidth, int windowHeight) {
        OpenWindow(windowWidth, windowHeight);
        FontLibrary fonts;
        ImageCache images(window->Renderer(), ResourceLocator({root}));
        LabelRenderer labels(window->Renderer(), fonts);
        SceneRenderer renderer(window->Renderer(), images, labels);
        const PixelRect viewport = window->Viewport();
        scene.SetScreenSize({static_cast<float>(viewport.w), static_cast<float>(viewport.h)});
        renderer.Draw(scene, viewport);
        width = windowWidth;
        pixels.assign(static_cast<std::size_t>(windowWidth * windowHeight), 0);
        SDL_RenderReadPixels(window->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             windowWidth * 4);
    }

    Color At(int x, int y) const {
        const Uint32 p = pixels[static_cast<std::size_t>(y * width + x)];
        return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
    }

    // Where the renderer puts an upright element, in window pixels.
    PixelRect DrawnRect(const Element& element) const {
        const PixelRect viewport = window->Viewport();
        const Vec2 centre = ScreenToDrawable(viewport, element.GetScreenPosition());
        const Vec2 size = element.GetScreenSize();
        return SnapToPixels({centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y});
    }

    // Every pixel inside the rectangle, `margin` pixels in from its edges, has the fill colour.
    // Returns the first that does not, for the message.
    ::testing::AssertionResult UniformInside(PixelRect rect, int margin) const {
        for (int y = rect.y + margin; y < rect.y + rect.h - margin; ++y) {
            for (int x = rect.x + margin; x < rect.x + rect.w - margin; ++x) {
                if (At(x, y) != kFillColor) {
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") is " << At(x, y);
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    Element& Add(const std::string& name, const std::string& picture, Vec2 at, Vec2 size) {
        Element& e = scene.Root().AddChild(name);
        e.SetLocalPosition(at);
        e.SetSize(size);
        e.Add(Image{picture});
        return e;
    }

    std::filesystem::path root;
    Scene scene{"S"};
    std::vector<Uint32> pixels;
    int width = 0;
};

}  // namespace engine::test
