#include "engine/screen/element_tweens.h"

namespace engine {

// The element is reached through the captured pointer only while its alive token holds, which
// the runner checks before every call.
void MoveTo(Screen& screen, Element& element, std::optional<float> x, std::optional<float> y,
            int delayMs, int durationMs, Easing easing) {
    Element* target = &element;
    screen.Tweens().MoveTo([target] { return target->GetScreenPosition(); },
                           [target](Vec2 position) { target->SetScreenPosition(position); }, x, y,
                           delayMs, durationMs, easing, element.AliveToken());
}

void RotateBy(Screen& screen, Element& element, float turns, int delayMs, int durationMs,
              Easing easing) {
    Element* target = &element;
    screen.Tweens().RotateBy([target] { return target->Rotation(); },
                             [target](float degrees) { target->SetRotation(degrees); }, turns,
                             delayMs, durationMs, easing, element.AliveToken());
}

}  // namespace engine
