// Platform checks.
#include "engine/platform/platform.h"
#include "engine/ui/element.h"
#include "shell/utils.h"

namespace vorlin {

// The checks and sizes here pass straight through to the engine, which keeps the platform header
// out of utils.h.
bool Utils::IsAndroid() {
    return engine::Platform::IsAndroid();
}
bool Utils::IsBackButton() {
    return engine::Platform::IsBackButton();
}
// The app goes to the background; nothing here ends the process.
void Utils::CloseAndroidApp() {
    engine::Platform::SendAppToBackground();
}
float Utils::GetPxHeight(const engine::Element& element) {
    return element.GetPxHeight();
}
float Utils::GetPxWidth(const engine::Element& element) {
    return element.GetPxWidth();
}

}  // namespace vorlin
