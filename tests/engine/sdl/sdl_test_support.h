#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/log.h"
#include "engine/sdl/sdl_session.h"
#include "engine/sdl/sdl_window.h"
#include "engine/ui/geometry.h"

namespace engine::test {

// A fresh folder for one test, apart from every other process's (builds run side by side).
inline std::filesystem::path UniqueTempDir(const std::string& tag) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // A parametrised test's name holds a "/": one folder, not a folder in a folder that
    // removing this one would leave behind.
    std::string name = info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    auto dir = std::filesystem::temp_directory_path() /
               ("vorlin-" + tag + "-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

// SDL on the offscreen driver with the software renderer: no display needed, the same pixels
// everywhere. The log is captured.
class OffscreenTest : public testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        previousSink_ =
            Log::SetSink([this](LogLevel, std::string_view line) { log.emplace_back(line); });
        session = SdlSession::Create();
        ASSERT_TRUE(session) << "SDL offscreen video did not start";
        OpenWindow(800, 600);
    }

    void TearDown() override {
        window.reset();
        session.reset();
        Log::SetSink(previousSink_);
    }

    void OpenWindow(int w, int h) {
        window.reset();
        window = SdlWindow::Create({"test", w, h, /*offscreen=*/!accelerated});
        ASSERT_TRUE(window);
    }

    // Whether the window draws with the accelerated renderer (OpenGL, where the machine has
    // one) instead of the software renderer that the screenshots use.
    bool accelerated = false;

    // The colour at a drawable pixel of what was drawn last.
    Color PixelAt(int x, int y) const {
        Uint32 pixel = 0;
        const SDL_Rect rect{x, y, 1, 1};
        SDL_RenderReadPixels(window->Renderer(), &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24)};
    }

    int CountLogLines(std::string_view part) const {
        int count = 0;
        for (const std::string& line : log) count += line.find(part) != std::string::npos;
        return count;
    }

    std::vector<std::string> log;
    std::unique_ptr<SdlSession> session;
    std::unique_ptr<SdlWindow> window;

  private:
    Log::Sink previousSink_;
};

// Colours equal up to the renderer's rounding.
inline bool Near(Color a, Color b) {
    constexpr int tolerance = 4;
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace engine::test

namespace engine {
inline std::ostream& operator<<(std::ostream& out, Color c) {
    return out << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a}
               << ")";
}
}  // namespace engine
