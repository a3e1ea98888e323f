// The back key's one-frame flag.
#include "engine/platform/platform.h"

namespace engine {

namespace {
bool reported = false;   // went down since the last BeginFrame
bool thisFrame = false;  // went down before this frame began
}  // namespace

void Platform::NotifyBackKey() {
    reported = true;
}

void Platform::BeginFrame() {
    thisFrame = reported;
    reported = false;
}

void Platform::EndFrame() {
    thisFrame = false;
}

bool Platform::IsBackButton() {
    return thisFrame;
}

}  // namespace engine
