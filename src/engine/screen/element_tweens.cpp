#include "engine/screen/element_tweens.h"

namespace engine {

namespace {
// The element is reached through the captured pointer only while its alive token holds, which
// the runner checks before every read and write.
template <typename Value>
TweenTarget<Value> ElementTarget(Element& element, Value (Element::*get)() const,
                                 void (Element::*set)(Value)) {
    Element* target = &element;
    return {[target, get] { return (target->*get)(); },
            [target, set](Value value) { (target->*set)(value); }, element.AliveToken()};
}
}  // namespace

void MoveTo(Screen& screen, Element& element, std::optional<float> x, std::optional<float> y,
            int delayMs, int durationMs, Easing easing) {
    screen.Tweens().MoveTo(
        ElementTarget<Vec2>(element, &Element::GetScreenPosition, &Element::SetScreenPosition), x,
        y, {delayMs, durationMs, easing});
}

void RotateBy(Screen& screen, Element& element, float turns, int delayMs, int durationMs,
              Easing easing) {
    screen.Tweens().RotateBy(
        ElementTarget<float>(element, &Element::Rotation, &Element::SetRotation), turns,
        {delayMs, durationMs, easing});
}

}  // namespace engine
