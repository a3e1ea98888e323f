// The back key's one-frame flag.
#include "engine/platform/platform.h"

namespace engine {

namespace {
bool wentDown = false;  // since the last frame ended
}  // namespace

void Platform::NotifyBackKey() {
    wentDown = true;
}

void Platform::EndFrame() {
    wentDown = false;
}

bool Platform::IsBackButton() {
    return wentDown;
}

}  // namespace engine
