#pragma once

#include <memory>

#include "engine/ui/scene.h"

namespace engine {

// Mouse and touch as one pointer over a scene, in the app's screen pixels (origin bottom-left).
//
// A press picks the topmost shown button under the pointer; the release clicks that button,
// wherever the pointer is by then, as long as the button is still shown (a finger that slides a
// little off a small card still plays it). A press that moves more than the drag threshold over
// a scroll view becomes a drag instead: the content follows the pointer and no click happens.
//
// It also keeps the buttons' looks (Element::SetPointerLook): the pressed button looks pressed
// until the release or the drag, and the button under a mouse that holds nothing looks hovered
// until the mouse leaves it.
class PointerInput {
  public:
    // In reference units, so the same gesture works at every window size.
    static constexpr float kDragThresholdUnits = 8;
    // How far one notch of a mouse wheel scrolls, in units.
    static constexpr float kWheelStepUnits = 48;

    void Down(Scene& scene, Vec2 screen);
    void Move(Scene& scene, Vec2 screen);
    // Answers whether a button was clicked.
    bool Up(Scene& scene, Vec2 screen);
    // Forgets the press (the window lost the pointer, the screen changed).
    void Cancel();
    // A mouse that holds no button moved: the button under it looks hovered. While a press
    // lasts the pressed button keeps its look and nothing else is hovered.
    void Hover(Scene& scene, Vec2 screen);
    // The mouse left the window: nothing is hovered.
    void Leave();
    // Before a frame: when the hovered button was destroyed (its container was redrawn), the
    // button now under the resting mouse looks hovered instead.
    void RefreshHover(Scene& scene);
    // Scrolls the scroll view under the pointer; notches > 0 is the wheel turned away from the
    // user, which shows what lies above. Answers whether anything scrolled.
    bool Wheel(Scene& scene, Vec2 screen, float notches);

    bool IsDragging() const { return dragging_; }

  private:
    static Element* Alive(const std::weak_ptr<const bool>& token, Element* element);
    void ReleaseLook();

    bool pressed_ = false;
    bool dragging_ = false;
    Scene* scene_ = nullptr;
    Element* button_ = nullptr;
    std::weak_ptr<const bool> buttonAlive_;
    Element* scrollView_ = nullptr;
    std::weak_ptr<const bool> scrollViewAlive_;
    Element* hovered_ = nullptr;
    std::weak_ptr<const bool> hoveredAlive_;
    Vec2 hoverAt_{};
    Vec2 downAt_{};
    Vec2 last_{};
};

}  // namespace engine
