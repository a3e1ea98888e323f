/*
 * Turns one element by a small step on each update, scaled by the seconds the last frame took;
 * until the start call sets the pointer, updates do nothing.
 */
#include "shell/loader.h"

#include "engine/screen/screen.h"
#include "engine/ui/element.h"

namespace vorlin {

Loader::Loader(engine::Screen& screen, engine::Element& element)
    : screen_(screen), element_(element) {}

void Loader::OnStarted() {
    rectComponent = &element_;
}

void Loader::OnUpdate() {
    if (rectComponent == nullptr || rectComponent->IsDestroyed()) return;
    // At 300 degrees per second, a frame of 0.02 seconds adds 6 degrees.
    rectComponent->SetRotation(rectComponent->Rotation() +
                               rotateSpeed * screen_.LastFrameSeconds());
}

}  // namespace vorlin
