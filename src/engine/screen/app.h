#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/screen/screen.h"
#include "engine/tasks/main_thread_queue.h"

namespace engine {

// The app's screens: which controllers each named scene gets, the current screen, and the frame
// that drives it. Loading a screen ends the old one completely once the frame is over.
class App final : public ScreenHost {
  public:
    using ScreenSetup = std::function<void(Screen&)>;

    App(const Clock& clock, std::string assetsDir,
        Vec2 screenSize = {kReferenceWidth, kReferenceHeight});
    ~App() override;

    // The controllers of a scene, added when it loads.
    void Register(const std::string& sceneName, ScreenSetup setup);
    // Replaces the current screen; from inside a frame it happens when the frame ends.
    void LoadScreen(const std::string& name) override;
    std::shared_ptr<MainThreadQueue> MainThreadWork() override { return mainThread_; }

    // Work handed over by other threads, run at the start of the next frame.
    MainThreadQueue& MainThread() { return *mainThread_; }

    void Frame();
    Screen* Current() { return current_.get(); }
    const std::string& CurrentName() const { return currentName_; }
    std::optional<std::int64_t> NextWakeMs() const;
    bool HasPendingLoad() const { return pendingLoad_.has_value(); }
    // A screen load, work from another thread or a frame request waits for the next frame.
    bool WantsFrameNow() const;

    void SetScreenSize(Vec2 pixels);
    Vec2 ScreenSize() const { return screenSize_; }

  private:
    void LoadPending();
    void LoadNow(const std::string& name);

    const Clock& clock_;
    std::string assetsDir_;
    Vec2 screenSize_;
    std::map<std::string, ScreenSetup> setups_;
    std::unique_ptr<Screen> current_;
    std::string currentName_;
    std::optional<std::string> pendingLoad_;
    bool inFrame_ = false;
    bool loading_ = false;  // a screen is being built or started
    // Shared with the posters other threads hold, which may outlive the app: a reply that comes
    // after the app is gone finds no queue and is dropped.
    std::shared_ptr<MainThreadQueue> mainThread_ = std::make_shared<MainThreadQueue>();
};

}  // namespace engine
