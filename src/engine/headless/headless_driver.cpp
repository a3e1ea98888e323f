#include "engine/headless/headless_driver.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <stdexcept>

#include "engine/tasks/frame_request.h"

#include "engine/ui/ui_helpers.h"

namespace engine {

HeadlessDriver::HeadlessDriver(std::string assetsDir, Vec2 screenSize)
    : audio_(std::make_shared<RecordingAudioBackend>([this] { return clock_.NowMs(); })),
      app_(std::make_unique<App>(clock_, std::move(assetsDir), screenSize)) {}

// The real-time pace: virtual time may run at most scale ms ahead per real ms since the pace
// was set; and the signal that work from another thread wants a frame.
struct HeadlessDriver::Pace {
    double scale = 1;
    std::chrono::steady_clock::time_point realStart;
    std::int64_t virtualStart = 0;
    std::mutex mutex;
    std::condition_variable woken;
    bool wanted = false;

    // The latest virtual time real time allows now.
    std::int64_t Allowed() const {
        const double realMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - realStart)
                .count();
        return virtualStart + static_cast<std::int64_t>(realMs * scale);
    }
    std::chrono::steady_clock::time_point RealTimeOf(std::int64_t virtualMs) const {
        return realStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double, std::milli>(
                                   static_cast<double>(virtualMs - virtualStart) / scale));
    }
    void Wake() {
        {
            std::lock_guard lock(mutex);
            wanted = true;
        }
        woken.notify_all();
    }
};

HeadlessDriver::~HeadlessDriver() {
    if (pace_) FrameRequest::SetWakeHook({});
    app_.reset();
}

Scene& HeadlessDriver::CurrentScene() {
    if (app_->Current() == nullptr) throw std::logic_error("no screen is loaded");
    return app_->Current()->GetScene();
}

void HeadlessDriver::Load(const std::string& sceneName) {
    app_->LoadScreen(sceneName);
    RunFrame();
}

void HeadlessDriver::RunFrame() {
    app_->Frame();
}

std::optional<std::int64_t> HeadlessDriver::NextFrameMs() {
    const std::int64_t now = clock_.NowMs();
    const std::int64_t nextFrame = now + kFrameMs;
    std::optional<std::int64_t> next;
    const auto consider = [&](std::int64_t ms) {
        if (!next || ms < *next) next = ms;
    };
    // Work handed over, a frame asked for from another thread, or a screen about to load
    // wants the next frame.
    if (app_->WantsFrameNow()) consider(nextFrame);
    if (Screen* screen = app_->Current()) {
        // A due step needs a frame at exactly its time, even while tweens move.
        if (const auto due = screen->GetScheduler().NextDueMs()) {
            consider(std::max(*due, now + 1));
        }
        // Moving tweens need frames at the frame rate; a delayed one, a frame when it starts.
        if (const auto moving = screen->Tweens().NextActiveMs()) {
            consider(*moving <= now ? nextFrame : *moving);
        }
    }
    return next;
}

void HeadlessDriver::SetRealTimePace(double scale) {
    pace_ = std::make_shared<Pace>();
    pace_->scale = std::max(scale, 0.001);
    pace_->realStart = std::chrono::steady_clock::now();
    pace_->virtualStart = clock_.NowMs();
    FrameRequest::SetWakeHook([pace = pace_] { pace->Wake(); });
}

std::int64_t HeadlessDriver::NextStop(std::int64_t target) {
    const std::int64_t now = clock_.NowMs();
    if (!pace_ || target <= now || pace_->Allowed() >= target) return target;
    // Work from another thread runs at once, at the time real time has reached.
    if (!app_->MainThread().IsEmpty()) return std::max(now, pace_->Allowed());
    std::unique_lock lock(pace_->mutex);
    pace_->woken.wait_until(lock, pace_->RealTimeOf(target), [this] { return pace_->wanted; });
    pace_->wanted = false;
    return std::clamp(pace_->Allowed(), now, target);
}

void HeadlessDriver::AdvanceMs(std::int64_t ms) {
    const std::int64_t target = clock_.NowMs() + std::max<std::int64_t>(ms, 0);
    for (;;) {
        const std::optional<std::int64_t> next = NextFrameMs();
        if (next && *next <= target) {
            clock_.Set(NextStop(*next));
            app_->Frame();
            continue;
        }
        // Nothing due before the target; with a pace, work from other threads may still come.
        if (!pace_) break;
        const std::int64_t stop = NextStop(target);
        if (stop >= target) break;
        clock_.Set(stop);
        app_->Frame();
    }
    clock_.Set(target);
    app_->Frame();
}

bool HeadlessDriver::AdvanceUntil(const std::function<bool()>& condition, std::int64_t maxMs) {
    // Saturates: a bound beyond the clock's range means no bound.
    const std::int64_t start = clock_.NowMs();
    const std::int64_t deadline = maxMs > std::numeric_limits<std::int64_t>::max() - start
                                      ? std::numeric_limits<std::int64_t>::max()
                                      : start + maxMs;
    while (!condition()) {
        const std::int64_t now = clock_.NowMs();
        if (now >= deadline) return false;
        const std::optional<std::int64_t> next = NextFrameMs();
        clock_.Set(NextStop(next ? std::min(*next, deadline) : deadline));
        app_->Frame();
    }
    return true;
}

bool HeadlessDriver::DeliverTouch(const std::function<bool()>& touch) {
    bool touched = false;
    app_->MainThread().Post([&] { touched = touch(); });
    app_->Frame();
    return touched;
}

void HeadlessDriver::RunInFrame(const std::function<void()>& work) {
    DeliverTouch([&] {
        work();
        return true;
    });
}

bool HeadlessDriver::Touch(std::string_view path) {
    Element& element = Require(path);  // a wrong path fails here, outside the frame
    return TouchElement(element);
}

bool HeadlessDriver::TouchElement(Element& element) {
    const std::weak_ptr<const bool> alive = element.AliveToken();
    return DeliverTouch([&element, alive] {
        if (alive.expired() || !element.IsActiveInHierarchy() || !element.Get<Button>()) {
            return false;
        }
        element.Click();
        return true;
    });
}

bool HeadlessDriver::TouchChild(std::string_view containerPath, std::size_t index) {
    Element& container = Require(containerPath);
    if (index >= container.ChildCount()) {
        throw std::out_of_range("\"" + std::string(containerPath) + "\" has " +
                                std::to_string(container.ChildCount()) + " children, not " +
                                std::to_string(index + 1));
    }
    return TouchElement(container.Child(index));
}

bool HeadlessDriver::TouchAt(Vec2 screenPixels) {
    return DeliverTouch([this, screenPixels] { return CurrentScene().TouchAt(screenPixels); });
}

Element& HeadlessDriver::Require(std::string_view path) {
    return CurrentScene().Require(path);
}

bool HeadlessDriver::IsVisible(std::string_view path) {
    const Element* element = CurrentScene().Find(path);
    return element != nullptr && element->IsActiveInHierarchy();
}

std::string HeadlessDriver::Text(std::string_view path) {
    const Element* label = FindFirstText(Require(path));
    return label != nullptr ? label->Get<engine::Text>()->text : std::string();
}

std::string HeadlessDriver::ImageOf(std::string_view path) {
    return ImageOf(Require(path));
}

std::string HeadlessDriver::ImageOf(const Element& element) {
    const Image* image = element.Get<Image>();
    return image != nullptr ? image->resourcePath : std::string();
}

}  // namespace engine
