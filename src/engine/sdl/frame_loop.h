#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/screen/app.h"
#include "engine/sdl/sdl_frontend.h"
#include "engine/sdl/sdl_window.h"
#include "engine/sdl/touch_script.h"
#include "engine/tasks/clock.h"

namespace engine {

struct WindowLoopOptions {
    // Ends the loop once the clock has passed this moment (tests, scripted runs).
    std::optional<std::int64_t> quitAfterMs;
    // Planned touches, delivered as mouse presses and releases at the elements' centres.
    TouchScript script;
};

// The app in a window on the real clock until the window is closed. Frames run when input
// arrives, when something is due and, while anything moves, every frame interval (vsync or a
// cap); in between the loop sleeps in SDL_WaitEventTimeout, so an idle game costs next to no
// CPU. A frame is drawn only when the screen looks different or the window asks for it.
void RunWindowLoop(App& app, SdlFrontend& frontend, SdlWindow& window, const Clock& clock,
                   WindowLoopOptions options);

// Moves a virtual clock to targetMs, running a frame at every moment something is due on the
// way (every frame interval while something moves) and one at the end. beforeFrame runs before
// each frame.
void AdvanceVirtualTime(App& app, VirtualClock& clock, std::int64_t targetMs,
                        const std::function<void()>& beforeFrame);

// Plays the app on the virtual clock from its current moment to afterMs, delivering the
// script's touches at their moments, then draws the screen and writes it to the PNG file. The
// same options give the same picture on every run. Answers whether the file was written.
bool RunToScreenshot(App& app, SdlFrontend& frontend, SdlWindow& window, VirtualClock& clock,
                     std::int64_t afterMs, TouchScript script, const std::filesystem::path& file);

}  // namespace engine
