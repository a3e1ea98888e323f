#include "engine/headless/headless_driver.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ui/ui_helpers.h"

namespace engine {

HeadlessDriver::HeadlessDriver(std::string assetsDir, Vec2 screenSize)
    : audio_(std::make_shared<RecordingAudioBackend>()),
      app_(std::make_unique<App>(clock_, std::move(assetsDir), screenSize)) {
    SetAudioBackend(audio_);
}

HeadlessDriver::~HeadlessDriver() {
    app_.reset();
    SetAudioBackend(nullptr);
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

void HeadlessDriver::AdvanceMs(std::int64_t ms) {
    const std::int64_t target = clock_.NowMs() + std::max<std::int64_t>(ms, 0);
    for (;;) {
        const std::int64_t now = clock_.NowMs();
        const std::optional<std::int64_t> wake = app_->NextWakeMs();
        if (!wake) break;
        // Something moving needs frames; something due needs a frame at exactly its time.
        const std::int64_t next = *wake <= now ? now + kFrameMs : *wake;
        if (next > target) break;
        clock_.Set(next);
        app_->Frame();
    }
    clock_.Set(target);
    app_->Frame();
}

bool HeadlessDriver::AdvanceUntil(const std::function<bool()>& condition, std::int64_t maxMs) {
    const std::int64_t deadline = clock_.NowMs() + maxMs;
    while (!condition()) {
        if (clock_.NowMs() >= deadline) return false;
        const std::int64_t now = clock_.NowMs();
        const std::optional<std::int64_t> wake = app_->NextWakeMs();
        const std::int64_t next = !wake ? deadline : *wake <= now ? now + kFrameMs : *wake;
        AdvanceMs(std::min(next, deadline) - now);
    }
    return true;
}

bool HeadlessDriver::Touch(std::string_view path) {
    return CurrentScene().Touch(path);
}

bool HeadlessDriver::TouchAt(Vec2 screenPixels) {
    return CurrentScene().TouchAt(screenPixels);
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
    const Image* image = Require(path).Get<Image>();
    return image != nullptr ? image->resourcePath : std::string();
}

}  // namespace engine
