#include "engine/screen/app.h"

#include "engine/platform/log.h"
#include "engine/platform/platform.h"
#include "engine/tasks/frame_request.h"
#include "engine/ui/scene_loader.h"

namespace engine {

App::App(const Clock& clock, std::string assetsDir, Vec2 screenSize)
    : clock_(clock), assetsDir_(std::move(assetsDir)), screenSize_(screenSize) {}

App::~App() = default;

void App::Register(const std::string& sceneName, ScreenSetup setup) {
    setups_[sceneName] = std::move(setup);
}

void App::LoadScreen(const std::string& name) {
    pendingLoad_ = name;
    if (!inFrame_ && !loading_) LoadPending();
}

void App::LoadPending() {
    // A screen's setup or start events may ask for another screen: it comes once this one has
    // started, since replacing a screen from inside its own events would free it under them.
    while (pendingLoad_) {
        const std::string name = *pendingLoad_;
        pendingLoad_.reset();
        loading_ = true;
        try {
            LoadNow(name);
        } catch (...) {
            loading_ = false;
            throw;
        }
        loading_ = false;
    }
}

void App::LoadNow(const std::string& name) {
    // The old screen ends completely before the new one is built.
    current_.reset();
    currentName_ = name;
    current_ = std::make_unique<Screen>(LoadScene(name, assetsDir_, screenSize_), clock_, *this);
    auto setup = setups_.find(name);
    if (setup != setups_.end()) setup->second(*current_);
    Log::Info("screen loaded: " + name);
    current_->Start();
}

void App::Frame() {
    inFrame_ = true;
    FrameRequest::Take();
    mainThread_->Drain();
    if (current_) current_->Frame();
    Platform::EndFrame();
    inFrame_ = false;
    LoadPending();
}

std::optional<std::int64_t> App::NextWakeMs() const {
    if (WantsFrameNow()) return clock_.NowMs();
    return current_ ? current_->NextWakeMs() : std::nullopt;
}

bool App::WantsFrameNow() const {
    return pendingLoad_ || !mainThread_->IsEmpty() || FrameRequest::IsPending();
}

void App::SetScreenSize(Vec2 pixels) {
    screenSize_ = pixels;
    if (current_) current_->GetScene().SetScreenSize(pixels);
}

}  // namespace engine
