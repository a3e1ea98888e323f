#include "engine/sdl/frame_loop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/sdl/frame_pacing.h"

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
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

void PlayScript(TouchScript& script, SdlFrontend& frontend, const SdlWindow& window,
                std::int64_t nowMs) {
    for (const std::string& path : script.TakeDue(nowMs)) {
        if (const auto at = frontend.ElementCentreInPoints(path)) {
            PushClick(window, *at);
        } else {
            Log::Info("script: \"" + path + "\" is not shown; no touch");
        }
    }
}

}  // namespace

void RunWindowLoop(App& app, SdlFrontend& frontend, SdlWindow& window, const Clock& clock,
                   WindowLoopOptions options) {
    bool redraw = true;
    std::int64_t lastFrame = clock.NowMs() - kFrameIntervalMs;
    std::int64_t lastDraw = lastFrame;
    while (!frontend.QuitRequested()) {
        frontend.Sync();
        std::optional<std::int64_t> due = app.NextWakeMs();
        for (const auto& other : {options.script.NextMs(), options.quitAfterMs}) {
            if (other) due = due ? std::min(*due, *other) : *other;
        }
        const int waitMs = EventWaitMs(NextFrameMs(due, redraw, lastFrame), clock.NowMs());
        SDL_Event event;
        bool got =
            waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) != 0 : SDL_PollEvent(&event) != 0;
        while (got) {
            if (frontend.Handle(event)) redraw = true;
            got = SDL_PollEvent(&event) != 0;
        }
        if (frontend.QuitRequested()) break;
        const std::int64_t frameStart = clock.NowMs();
        if (options.quitAfterMs && frameStart >= *options.quitAfterMs) break;
        PlayScript(options.script, frontend, window, frameStart);

        frontend.Sync();
        app.Frame();
        lastFrame = frameStart;
        if (redraw || frontend.LooksChanged()) {
            // Input may come faster than frames are worth drawing; the rest waits a moment.
            redraw = frameStart < lastDraw + kFrameIntervalMs;
            if (!redraw) {
                frontend.Draw();
                window.Present();
                lastDraw = frameStart;
            }
        }
    }
}

namespace {

// When the next frame is needed: exactly at the next step's due time, and every frame interval
// while tweens move (a delayed tween gets a frame when it starts); none when nothing is pending.
std::optional<std::int64_t> NextVirtualFrameMs(App& app, std::int64_t now) {
    if (app.HasPendingLoad() || !app.MainThread().IsEmpty()) return now + kFrameIntervalMs;
    Screen* screen = app.Current();
    if (!screen) return std::nullopt;
    std::optional<std::int64_t> next;
    if (const auto due = screen->GetScheduler().NextDueMs()) next = std::max(*due, now + 1);
    if (const auto moving = screen->Tweens().NextActiveMs()) {
        const std::int64_t frame = *moving <= now ? now + kFrameIntervalMs : *moving;
        next = next ? std::min(*next, frame) : frame;
    }
    return next;
}

}  // namespace

void AdvanceVirtualTime(App& app, VirtualClock& clock, std::int64_t targetMs,
                        const std::function<void()>& beforeFrame) {
    for (;;) {
        const std::optional<std::int64_t> next = NextVirtualFrameMs(app, clock.NowMs());
        if (!next || *next > targetMs) break;
        clock.Set(*next);
        beforeFrame();
        app.Frame();
    }
    clock.Set(std::max(targetMs, clock.NowMs()));
    beforeFrame();
    app.Frame();
}

bool RunToScreenshot(App& app, SdlFrontend& frontend, SdlWindow& window, VirtualClock& clock,
                     std::int64_t afterMs, TouchScript script, const std::filesystem::path& file) {
    const auto sync = [&frontend] { frontend.Sync(); };
    while (const auto next = script.NextMs()) {
        if (*next > afterMs) break;
        AdvanceVirtualTime(app, clock, *next, sync);
        for (const std::string& path : script.TakeDue(clock.NowMs())) {
            if (!frontend.TouchElement(path)) {
                Log::Info("script: \"" + path + "\" is not shown or no button; no touch");
            }
        }
    }
    AdvanceVirtualTime(app, clock, afterMs, sync);
    frontend.Draw();
    const bool saved = window.SaveScreenshot(file);
    window.Present();
    return saved;
}

}  // namespace engine
