#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/screen/controller.h"
#include "engine/tasks/clock.h"
#include "engine/tasks/main_thread_queue.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/scene.h"

namespace engine {

class ScreenHost {
  public:
    virtual ~ScreenHost() = default;
    // Replaces the current screen by the named one once the current frame is over.
    virtual void LoadScreen(const std::string& name) = 0;
    // Where other threads hand work to the main thread; none where there is no frame loop.
    virtual std::shared_ptr<MainThreadQueue> MainThreadWork() { return nullptr; }
};

// Hands work from any thread to a screen on the main thread. Copyable; safe from any thread.
using MainThreadPoster = std::function<void(std::function<void()>)>;

// One loaded screen and everything that belongs to it: the element tree, the controllers,
// the pending timed steps and the tweens. Destroying it ends all of them; nothing of it runs
// afterwards.
class Screen {
  public:
    Screen(std::unique_ptr<Scene> scene, const Clock& clock, ScreenHost& host);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Scene& GetScene() { return *scene_; }
    Scheduler& GetScheduler() { return *scheduler_; }
    TweenRunner& Tweens() { return *tweens_; }
    const Clock& GetClock() const { return clock_; }
    void LoadScreen(const std::string& name) { host_.LoadScreen(name); }
    // The work runs on the main thread at the start of a frame while this screen lives, and not
    // at all once it has gone: a reply that comes late finds nothing of the screen it was for.
    MainThreadPoster PosterToMainThread() const;

    template <class C, class... Args>
    C& AddController(Args&&... args) {
        auto controller = std::make_unique<C>(*this, std::forward<Args>(args)...);
        C& added = *controller;
        controllers_.push_back(std::move(controller));
        return added;
    }
    template <class C>
    C* FindController() {
        for (auto& controller : controllers_) {
            if (auto* found = dynamic_cast<C*>(controller.get())) return found;
        }
        return nullptr;
    }

    // The screen events: created, then started, in the order the controllers were added.
    void Start();
    // One frame at the clock's time: due steps, tweens, the controllers' updates, layout,
    // then the destroyed elements are freed.
    void Frame();
    // The time from the previous frame to this one, in seconds (0 in the first frame).
    float LastFrameSeconds() const { return lastFrameSeconds_; }
    // Whether anything is due or moving: the frame loop may sleep until NextWakeMs.
    std::optional<std::int64_t> NextWakeMs() const;

  private:
    const Clock& clock_;
    // False from the moment the screen starts going.
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
    std::optional<std::int64_t> lastFrameMs_;
    float lastFrameSeconds_ = 0;
    ScreenHost& host_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<Controller>> controllers_;
    std::unique_ptr<TweenRunner> tweens_;
    std::unique_ptr<Scheduler> scheduler_;
};

}  // namespace engine
