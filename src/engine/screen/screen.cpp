#include "engine/screen/screen.h"

namespace engine {

Screen::Screen(std::unique_ptr<Scene> scene, const Clock& clock, ScreenHost& host)
    : clock_(clock),
      host_(host),
      scene_(std::move(scene)),
      tweens_(std::make_unique<TweenRunner>(clock)),
      scheduler_(std::make_unique<Scheduler>(clock)) {}

Screen::~Screen() {
    alive_->store(false);
    // Pending steps go first, so that none can touch a controller or an element that is gone.
    scheduler_.reset();
    tweens_.reset();
    // The controllers end in the order they were added, as they started, on every standard
    // library (clearing a vector leaves the order open).
    for (auto& controller : controllers_) controller.reset();
    controllers_.clear();
    scene_.reset();
}

MainThreadPoster Screen::PosterToMainThread() const {
    std::weak_ptr<MainThreadQueue> queue = host_.MainThreadWork();
    return [queue = std::move(queue), alive = alive_](std::function<void()> work) {
        const std::shared_ptr<MainThreadQueue> target = queue.lock();
        if (target == nullptr) return;
        target->Post([alive, work = std::move(work)] {
            if (alive->load()) work();
        });
    };
}

void Screen::Start() {
    for (auto& controller : controllers_) controller->OnCreated();
    for (auto& controller : controllers_) controller->OnStarted();
}

void Screen::Frame() {
    const std::int64_t now = clock_.NowMs();
    lastFrameSeconds_ = lastFrameMs_ ? static_cast<float>(now - *lastFrameMs_) / 1000.0f : 0.0f;
    lastFrameMs_ = now;
    scheduler_->RunDue();
    tweens_->Update();
    for (auto& controller : controllers_) controller->OnUpdate();
    scene_->UpdateLayout();
    scene_->CollectGarbage();
}

std::optional<std::int64_t> Screen::NextWakeMs() const {
    const auto step = scheduler_->NextDueMs();
    const auto tween = tweens_->NextActiveMs();
    if (step && tween) return std::min(*step, *tween);
    return step ? step : tween;
}

}  // namespace engine
