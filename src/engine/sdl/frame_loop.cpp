/*
 * Drives an app in one of two ways: in a window, paced by a clock and woken by SDL events, or on a
 * virtual clock that jumps from one needed moment to the next until a picture is taken. Both ways
 * sync the frontend before running an app frame, and drawing is a separate step after it. Scripted
 * and player touches enter the window loop as mouse events in SDL's queue, while the screenshot
 * run hands them to the frontend directly between stretches of virtual time.
 */
#include "engine/sdl/frame_loop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/sdl/frame_pacing.h"
#include "engine/tasks/frame_request.h"

namespace engine {

namespace {

void PushClick(const SdlWindow& window, Vec2 points) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = window.Id();
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(points.x);
    event.button.y = static_cast<Sint32>(points.y);
    // SDL copies the event into its queue, so the same struct can be changed and pushed again as
    // the release.
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

void PushTouches(const std::vector<std::string>& paths, SdlFrontend& frontend,
                 const SdlWindow& window) {
    for (const std::string& path : paths) {
        // The centre is looked up at the moment of the touch, so a path that is not shown is
        // logged and skipped while the rest still go through.
        if (const auto at = frontend.ElementCentreInPoints(path)) {
            PushClick(window, *at);
        } else {
            Log::Info("touch: \"" + path + "\" is not shown; no touch");
        }
    }
}

}  // namespace

namespace {
// Work that other threads hand to the main thread (a server's reply) wakes the loop from its
// wait with an event of its own, which nothing else handles.
class WakeOnFrameRequests {
  public:
    WakeOnFrameRequests() {
        const Uint32 type = SDL_RegisterEvents(1);
        // With no event number left to register, no hook is set; the loop then finds handed-over
        // work when its wait runs out, after kMaxIdleWaitMs at the latest.
        if (type == static_cast<Uint32>(-1)) return;
        FrameRequest::SetWakeHook([type] {
            SDL_Event event{};
            event.type = type;
            SDL_PushEvent(&event);
        });
    }
    // Clearing the hook on every way out of the loop keeps later requests from pushing events that
    // no loop is waiting for.
    ~WakeOnFrameRequests() { FrameRequest::SetWakeHook({}); }
    WakeOnFrameRequests(const WakeOnFrameRequests&) = delete;
    WakeOnFrameRequests& operator=(const WakeOnFrameRequests&) = delete;
};
}  // namespace

LoopEnd RunWindowLoop(App& app, SdlFrontend& frontend, SdlWindow& window, const Clock& clock,
                      WindowLoopOptions options) {
    const WakeOnFrameRequests wake;
    bool shown = false;
    const auto show = [&] {
        frontend.Draw();
        window.Present();
        if (shown) return;
        shown = true;
        Log::Info("video: first frame shown");
    };
    bool redraw = true;
    // Starting one interval in the past makes the first frame due at once instead of 16 ms later.
    std::int64_t lastFrame = clock.NowMs() - kFrameIntervalMs;
    std::int64_t lastDraw = lastFrame;
    while (!frontend.QuitRequested()) {
        frontend.Sync();
        std::optional<std::int64_t> due = app.NextWakeMs();
        // The script and the time limit count as due moments too, otherwise an idle app would
        // sleep past them.
        for (const auto& other : {options.script.NextMs(), options.quitAfterMs}) {
            if (other) due = due ? std::min(*due, *other) : *other;
        }
        // A stand-in player is asked now and then, even when nothing else happens.
        if (options.player)
            due = due ? std::min(*due, lastFrame + kPlayerPollMs) : lastFrame + kPlayerPollMs;
        const int waitMs =
            EventWaitMs(NextFrameMs(due, redraw, lastFrame), clock.NowMs(), options.clockRate);
        SDL_Event event;
        bool got =
            waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) != 0 : SDL_PollEvent(&event) != 0;
        // The whole queue is drained before the frame, so a burst of input costs one frame rather
        // than one per event.
        while (got) {
            if (frontend.Handle(event)) redraw = true;
            got = SDL_PollEvent(&event) != 0;
        }
        if (frontend.QuitRequested()) break;
        const std::int64_t frameStart = clock.NowMs();
        if (options.quitAfterMs && frameStart >= *options.quitAfterMs) return LoopEnd::timeUp;
        // These touches only join the queue here; the next turn of the loop handles them, so the
        // frame below does not see them yet.
        PushTouches(options.script.TakeDue(frameStart), frontend, window);
        if (options.player) PushTouches(options.player(), frontend, window);

        frontend.Sync();
        app.Frame();
        lastFrame = frameStart;
        // A draw that comes too soon stays pending in redraw. With the last draw at 1000, a frame
        // at 1010 is below 1016 and draws nothing; the next one, at 1026 or later, does.
        if (redraw || frontend.LooksChanged()) {
            // Input may come faster than frames are worth drawing; the rest waits a moment.
            redraw = frameStart < lastDraw + kFrameIntervalMs;
            if (!redraw) {
                show();
                lastDraw = frameStart;
            }
        }
        if (options.quitWhen && options.quitWhen()) {
            // Drawn regardless of pacing, so the window shows the state that met the condition.
            show();
            return LoopEnd::condition;
        }
    }
    return LoopEnd::closed;
}

namespace {

// When the next frame is needed: exactly at the next step's due time, and every frame interval
// while tweens move (a delayed tween gets a frame when it starts); none when nothing is pending.
std::optional<std::int64_t> NextVirtualFrameMs(App& app, std::int64_t now) {
    if (app.HasPendingLoad() || !app.MainThread().IsEmpty()) return now + kFrameIntervalMs;
    Screen* screen = app.Current();
    if (!screen) return std::nullopt;
    std::optional<std::int64_t> next;
    // An overdue step is moved to now + 1, so virtual time advances with each frame and the
    // caller's loop reaches its target: at 500, a step due at 480 runs at 501.
    if (const auto due = screen->GetScheduler().NextDueMs()) next = std::max(*due, now + 1);
    if (const auto moving = screen->Tweens().NextActiveMs()) {
        // At 500, a tween active since 480 asks for a frame at 516, while one that starts at 700
        // asks for 700.
        const std::int64_t frame = *moving <= now ? now + kFrameIntervalMs : *moving;
        next = next ? std::min(*next, frame) : frame;
    }
    return next;
}

}  // namespace

bool AdvanceVirtualTime(App& app, VirtualClock& clock, std::int64_t targetMs,
                        const std::function<void()>& beforeFrame,
                        const std::function<bool()>& until) {
    const auto frame = [&] {
        beforeFrame();
        app.Frame();
        return until && until();
    };
    for (;;) {
        const std::optional<std::int64_t> next = NextVirtualFrameMs(app, clock.NowMs());
        // From 0 to a target of 100 with one step due at 40, frames run at 40 and, after the loop,
        // at 100.
        if (!next || *next > targetMs) break;
        clock.Set(*next);
        if (frame()) return true;
    }
    // The maximum keeps the clock from going back when the target has already passed.
    clock.Set(std::max(targetMs, clock.NowMs()));
    return frame();
}

namespace {

// SDL turns SIGINT and SIGTERM into a quit event. A screenshot run reads no input, so it looks
// for that event alone and leaves the rest of the queue as it is.
bool QuitEventPending() {
    // SDL_HasEvent looks only at what is already queued, so pending events are gathered first.
    SDL_PumpEvents();
    return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
}

}  // namespace

bool RunToScreenshot(App& app, SdlFrontend& frontend, SdlWindow& window, VirtualClock& clock,
                     ScreenshotRun run) {
    const auto beforeFrame = [&] {
        if (run.beforeFrame) run.beforeFrame();
        frontend.Sync();
    };
    // Asked to quit, the run ends after the frame it is in, without its picture.
    bool quit = false;
    // Either reason stops AdvanceVirtualTime with the same true, so quit is kept apart and must be
    // tested before shot.
    const auto shootOrQuit = [&] {
        quit = QuitEventPending();
        return quit || (run.shootWhen && run.shootWhen());
    };
    bool shot = false;
    const auto touch = [&](const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            if (shot) return;
            if (run.beforeFrame) run.beforeFrame();
            if (!frontend.TouchElement(path)) {
                Log::Info("touch: \"" + path + "\" is not shown or no button; no touch");
            }
            // Checked after each touch, so that once the condition holds the remaining touches are
            // not delivered and cannot alter the picture.
            shot = run.shootWhen && run.shootWhen();
        }
    };
    while (!shot) {
        const std::int64_t now = clock.NowMs();
        const bool playing = run.player && (!run.playerUntilMs || now < *run.playerUntilMs);
        // Each stretch ends at the nearest of the deadline, the next planned touch and the next
        // player poll. With afterMs 1000, a touch planned at 250 and a player, the stops are 100,
        // 200, 250, 350 and so on.
        std::int64_t next = run.afterMs;
        if (const auto planned = run.script.NextMs()) next = std::min(next, *planned);
        if (playing) next = std::min(next, now + kPlayerPollMs);
        shot = AdvanceVirtualTime(app, clock, std::max(next, now), beforeFrame, shootOrQuit);
        if (quit) {
            Log::Info("screenshot: asked to quit at " + std::to_string(clock.NowMs()) +
                      " ms; no picture");
            return false;
        }
        if (shot) break;
        touch(run.script.TakeDue(clock.NowMs()));
        if (playing) touch(run.player());
        if (clock.NowMs() >= run.afterMs) break;
    }
    // Without shootWhen, reaching afterMs is the normal end and the picture is taken there.
    if (run.shootWhen && !shot) {
        Log::Error("screenshot: what it waited for was not shown by " +
                   std::to_string(run.afterMs) + " ms");
        return false;
    }
    // No app frame runs between this press and the drawing, so the picture shows the element still
    // held.
    if (run.pressWhenShot && !frontend.PressElement(*run.pressWhenShot)) {
        Log::Info("press: \"" + *run.pressWhenShot + "\" is not shown or no button; no press");
    }
    frontend.Draw();
    // Saved before presenting, because SDL does not guarantee the drawn contents afterwards.
    const bool saved = window.SaveScreenshot(run.file);
    window.Present();
    if (saved)
        Log::Info("screenshot: " + run.file.string() + " at " + std::to_string(clock.NowMs()) +
                  " ms");
    return saved;
}

}  // namespace engine
