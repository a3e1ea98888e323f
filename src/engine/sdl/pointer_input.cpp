/*
 * Turns pointer events into clicks, scrolling and button looks. Down records the button and the
 * scroll view under the pointer, Move may turn the press into a drag, and Up clicks only if it did
 * not. Elements are held as raw pointers paired with weak tokens, so each stored pointer goes
 * through Alive before it is used. Move and Up act only on the scene that took the press.
 */
#include "engine/sdl/pointer_input.h"

#include <cmath>

#include "engine/ui/ui_helpers.h"

namespace engine {

Element* PointerInput::Alive(const std::weak_ptr<const bool>& token, Element* element) {
    // The token is tested before the element is touched, because an expired one means the pointer
    // may dangle.
    return element && !token.expired() && !element->IsDestroyed() ? element : nullptr;
}

void PointerInput::Down(Scene& scene, Vec2 screen) {
    Cancel();
    pressed_ = true;
    scene_ = &scene;
    downAt_ = screen;
    last_ = screen;
    // Must come before the pressed look is set: the hovered button is usually the one pressed, and
    // Leave would put it back to normal.
    Leave();
    button_ = scene.HitTest(screen);
    if (button_) {
        buttonAlive_ = button_->AliveToken();
        button_->SetPointerLook(PointerLook::pressed);
    }
    scrollView_ = scene.HitTestScrollView(screen);
    if (scrollView_) scrollViewAlive_ = scrollView_->AliveToken();
}

void PointerInput::Move(Scene& scene, Vec2 screen) {
    if (!pressed_ || scene_ != &scene) return;
    Element* view = Alive(scrollViewAlive_, scrollView_);
    // Without a scroll view no drag can start, so the release still clicks however far the pointer
    // went.
    if (!view) {
        last_ = screen;
        return;
    }
    const Vec2 perUnit = scene.PixelsPerUnit();
    if (!dragging_) {
        const Vec2 moved = Div(screen - downAt_, perUnit);
        if (std::hypot(moved.x, moved.y) < kDragThresholdUnits) return;
        dragging_ = true;
        // The first scroll starts at the press point, so a first move of 10 units scrolls by 10,
        // not just by the part beyond the threshold.
        last_ = downAt_;
        ReleaseLook();  // a drag clicks nothing
    }
    ScrollBy(*view, Div(screen - last_, perUnit));
    last_ = screen;
}

bool PointerInput::Up(Scene& scene, Vec2 screen) {
    if (!pressed_ || scene_ != &scene) {
        Cancel();
        return false;
    }
    // The release position counts as a last move, so it can still turn the press into a drag and
    // prevent the click.
    Move(scene, screen);
    Element* button = dragging_ ? nullptr : Alive(buttonAlive_, button_);
    // The press is cleared before the click, so whatever the click sets off finds no press in
    // progress; the local pointer outlives the reset.
    Cancel();
    if (!button || !button->IsActiveInHierarchy()) return false;
    button->Click();
    return true;
}

void PointerInput::ReleaseLook() {
    if (Element* button = Alive(buttonAlive_, button_)) button->SetPointerLook(PointerLook::normal);
}

void PointerInput::Cancel() {
    ReleaseLook();
    pressed_ = false;
    dragging_ = false;
    scene_ = nullptr;
    button_ = nullptr;
    buttonAlive_.reset();
    scrollView_ = nullptr;
    scrollViewAlive_.reset();
}

void PointerInput::Hover(Scene& scene, Vec2 screen) {
    if (pressed_) return;
    hoverAt_ = screen;
    Element* over = scene.HitTest(screen);
    if (over == Alive(hoveredAlive_, hovered_)) return;
    Leave();
    if (!over) return;
    hovered_ = over;
    hoveredAlive_ = over->AliveToken();
    over->SetPointerLook(PointerLook::hovered);
}

void PointerInput::RefreshHover(Scene& scene) {
    // A living hovered button is left alone. A dead one is forgotten without touching it, then the
    // last mouse position is tested again.
    if (hovered_ && !Alive(hoveredAlive_, hovered_)) {
        hovered_ = nullptr;
        hoveredAlive_.reset();
        Hover(scene, hoverAt_);
    }
}

void PointerInput::Leave() {
    if (Element* hovered = Alive(hoveredAlive_, hovered_)) {
        hovered->SetPointerLook(PointerLook::normal);
    }
    hovered_ = nullptr;
    hoveredAlive_.reset();
}

bool PointerInput::Wheel(Scene& scene, Vec2 screen, float notches) {
    Element* view = scene.HitTestScrollView(screen);
    if (!view || notches == 0) return false;
    return ScrollBy(*view, {0, -notches * kWheelStepUnits});
}

}  // namespace engine
