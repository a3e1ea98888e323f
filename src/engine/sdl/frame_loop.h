#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/screen/app.h"
#include "engine/sdl/sdl_frontend.h"
#include "engine/sdl/sdl_window.h"
#include "engine/sdl/touch_script.h"
#include "engine/tasks/clock.h"

namespace engine {

// Touches decided while the app runs (a player standing in for the user): asked before each
// frame, it answers the element paths to touch now, in order.
using TouchSource = std::function<std::vector<std::string>()>;

struct WindowLoopOptions {
    // Ends the loop once the clock has passed this moment (tests, scripted runs).
    std::optional<std::int64_t> quitAfterMs;
    // Planned and decided touches, delivered as mouse presses and releases at the elements'
    // centres, so they take the way real input takes.
    TouchScript script;
    TouchSource player;
    // Ends the loop as soon as it holds after a frame.
    std::function<bool()> quitWhen;
    // How many of the clock's milliseconds pass in a real one (a clock sped up for a test).
    double clockRate = 1.0;
};

enum class LoopEnd { closed, condition, timeUp };

// The app in a window until the window is closed. Frames run when input arrives, when
// something is due and, while anything moves, every frame interval (vsync or a cap); in
// between the loop sleeps in SDL_WaitEventTimeout, so an idle game costs next to no CPU. A
// frame is drawn only when the screen looks different or the window asks for it.
LoopEnd RunWindowLoop(App& app, SdlFrontend& frontend, SdlWindow& window, const Clock& clock,
                      WindowLoopOptions options);

// Moves a virtual clock to targetMs, running a frame at every moment a step is due on the way
// and every frame interval while tweens move, then one at the end. beforeFrame runs before
// each frame. With `until`, it stops after the first frame in which that holds and answers
// true.
bool AdvanceVirtualTime(App& app, VirtualClock& clock, std::int64_t targetMs,
                        const std::function<void()>& beforeFrame,
                        const std::function<bool()>& until = {});

struct ScreenshotRun {
    std::int64_t afterMs = 0;
    TouchScript script;
    // Asked at least every kPlayerPollMs until playerUntilMs (absent: throughout).
    TouchSource player;
    std::optional<std::int64_t> playerUntilMs;
    // Runs before every frame (letting other threads' events land makes runs repeatable).
    std::function<void()> beforeFrame;
    // Takes the picture as soon as this holds after a frame (afterMs is then the deadline).
    std::function<bool()> shootWhen;
    // The pointer is pressed on this element, and held, just before the picture.
    std::optional<std::string> pressWhenShot;
    std::filesystem::path file;
};

inline constexpr std::int64_t kPlayerPollMs = 100;

// Plays the app on the virtual clock from its current moment to afterMs (or until shootWhen
// holds), delivering touches at their moments, each in a frame of its own, then draws the
// screen and writes it to the PNG file. The same run gives the same picture every time.
// Answers whether the file was written; false too when shootWhen never held, and when the
// process was asked to quit (SIGTERM, SIGINT), which ends the run at its next frame.
bool RunToScreenshot(App& app, SdlFrontend& frontend, SdlWindow& window, VirtualClock& clock,
                     ScreenshotRun run);

}  // namespace engine
