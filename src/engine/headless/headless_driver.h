#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/screen/app.h"
#include "engine/tasks/clock.h"

namespace engine {

// Runs the app without a window on a virtual clock: frames happen exactly at the moments
// something is due, and at least every frame interval while tweens move, so a whole match of
// real-time pacing runs in milliseconds and every wait can be asserted to the millisecond.
class HeadlessDriver {
  public:
    static constexpr std::int64_t kFrameMs = 16;

    explicit HeadlessDriver(std::string assetsDir,
                            Vec2 screenSize = {kReferenceWidth, kReferenceHeight});
    ~HeadlessDriver();

    App& GetApp() { return *app_; }
    VirtualClock& Clock() { return clock_; }
    std::int64_t NowMs() const { return clock_.NowMs(); }
    RecordingAudioBackend& Audio() { return *audio_; }
    Scene& CurrentScene();

    // Loads a screen (as on first entry) and runs its first frame.
    void Load(const std::string& sceneName);
    // One frame at the current time.
    void RunFrame();
    // Moves time forward by ms, running a frame at every moment something is due on the way
    // and one at the end.
    void AdvanceMs(std::int64_t ms);
    // Advances until the predicate holds or maxMs have passed; answers whether it held.
    bool AdvanceUntil(const std::function<bool()>& condition, std::int64_t maxMs);

    // A touch on the element at the path, if it is shown; then nothing else runs until the
    // next frame, as with real input.
    bool Touch(std::string_view path);
    // A touch at a screen point: the topmost shown button there.
    bool TouchAt(Vec2 screenPixels);

    // Reading the screen back.
    Element& Require(std::string_view path);
    bool IsVisible(std::string_view path);
    // The text of the first label in the element or below it; empty when there is none.
    std::string Text(std::string_view path);
    std::string ImageOf(std::string_view path);

  private:
    VirtualClock clock_;
    std::shared_ptr<RecordingAudioBackend> audio_;
    std::unique_ptr<App> app_;
};

}  // namespace engine
