#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/recording_audio_backend.h"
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
    // Every effect played, with the virtual time of the play.
    RecordingAudioBackend& Audio() { return *audio_; }
    // For the app's services: its screens' sounds play here, on this driver's clock.
    std::shared_ptr<RecordingAudioBackend> SharedAudio() const { return audio_; }
    Scene& CurrentScene();

    // Loads a screen (as on first entry) and runs its first frame.
    void Load(const std::string& sceneName);
    // One frame at the current time.
    void RunFrame();
    // Moves time forward by ms, running a frame at every moment something is due on the way
    // and one at the end.
    void AdvanceMs(std::int64_t ms);
    // Advances until the predicate holds or maxMs have passed; answers whether it held. It stops
    // at the frame in which the predicate first holds.
    bool AdvanceUntil(const std::function<bool()>& condition, std::int64_t maxMs);

    // A touch on the element at the path, if it is shown and is a button. Touches are delivered
    // inside a frame of their own, as the frame loop does with real input, so a handler that
    // loads another screen does so when its frame ends.
    bool Touch(std::string_view path);
    // The same for an element found otherwise (a copy of a template keeps the template's name,
    // so a path only reaches the first copy).
    bool TouchElement(Element& element);
    // The index-th child of the container at the path.
    bool TouchChild(std::string_view containerPath, std::size_t index);
    // A touch at a screen point: the topmost shown button there.
    bool TouchAt(Vec2 screenPixels);
    // Runs the work as input of a frame at the current time, as a touch handler would run.
    void RunInFrame(const std::function<void()>& work);

    // Keeps virtual time from running ahead of real time: it then moves at most scale virtual ms
    // per real ms, and while nothing is due the driver waits, in real time, for work that other
    // threads hand to the main thread (the replies of a server), so waits and time-outs keep
    // their meaning against other processes. Off by default: time jumps to whatever is due next.
    void SetRealTimePace(double scale);

    // Reading the screen back.
    Element& Require(std::string_view path);
    bool IsVisible(std::string_view path);
    // The text of the first label in the element or below it; empty when there is none.
    std::string Text(std::string_view path);
    std::string ImageOf(std::string_view path);
    static std::string ImageOf(const Element& element);

  private:
    // When the next frame is needed: at the due time of the next timed step, and every frame
    // interval while tweens move. None when nothing is pending.
    std::optional<std::int64_t> NextFrameMs();
    // Runs the touch as input of a frame at the current time.
    bool DeliverTouch(const std::function<bool()>& touch);
    // The time of the next frame on the way to target: target itself, or, with a pace, the
    // moment real time reaches it or work from another thread arrives, whichever comes first.
    std::int64_t NextStop(std::int64_t target);

    struct Pace;
    std::shared_ptr<Pace> pace_;

    VirtualClock clock_;
    std::shared_ptr<RecordingAudioBackend> audio_;
    std::unique_ptr<App> app_;
};

}  // namespace engine
