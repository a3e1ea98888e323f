/*
 * Converts between an element's local rectangle in layout units and screen pixels, and tests
 * points against the drawn rectangle. Positions build up recursively from the root, then
 * PixelsPerUnit scales them. Getters that depend on layout results run EnsureLayout first; the
 * private helpers do not, and rely on their caller having done so.
 */
#include <cmath>
#include <numbers>

#include "engine/ui/element.h"
#include "engine/ui/scene.h"

namespace engine {

Vec2 Element::PixelsPerUnit() const {
    return scene_ ? scene_->PixelsPerUnit() : Vec2{1, 1};
}

Vec2 Element::LocalPosition() const {
    EnsureLayout();
    return localPosition_;
}

Vec2 Element::Size() const {
    EnsureLayout();
    return size_;
}

Vec2 Element::GetWorldScale() const {
    Vec2 scale{scale_.x, scale_.y};
    for (const Element* e = parent_; e; e = e->parent_)
        scale = Mul(scale, {e->scale_.x, e->scale_.y});
    return scale;
}

float Element::GetWorldRotation() const {
    float degrees = 0;
    for (const Element* e = this; e; e = e->parent_) degrees += e->rotation_;
    return degrees;
}

// Horizontal factors run from 0 at the left to 1 at the right, vertical ones from 0 at the top to
// 1 at the bottom. Factors 1 and 0 in a 200 x 100 parent give (100, 50).
Vec2 Element::AnchorOffset() const {
    if (!parent_ || anchor_ == Alignment::middleCenter || parent_->Get<Layout>()) return {};
    return {(HorizontalFactor(anchor_) - 0.5f) * parent_->size_.x,
            (0.5f - VerticalFactor(anchor_)) * parent_->size_.y};
}

// With a parent centred at (400, 300), scale 2 and no anchor offset, a local position of (10, -5)
// lands at (420, 290).
Vec2 Element::UnitPosition() const {
    if (!parent_) return size_ * 0.5f + localPosition_;
    return parent_->UnitPosition() + Mul(parent_->GetWorldScale(), AnchorOffset() + localPosition_);
}

Vec2 Element::GetScreenPosition() const {
    EnsureLayout();
    return Mul(UnitPosition(), PixelsPerUnit());
}

void Element::SetScreenPosition(Vec2 pixels) {
    EnsureLayout();
    const Vec2 units = Div(pixels, PixelsPerUnit());
    if (!parent_) {
        localPosition_ = units - size_ * 0.5f;
        return;
    }
    // Undoes UnitPosition step by step: subtract the parent's centre, divide by its scale, then
    // take off the anchor.
    const Vec2 offset = units - parent_->UnitPosition();
    const Vec2 scale = parent_->GetWorldScale();
    const Vec2 anchor = AnchorOffset();
    // A parent squashed to nothing on an axis leaves that axis where it is.
    if (scale.x != 0) localPosition_.x = offset.x / scale.x - anchor.x;
    if (scale.y != 0) localPosition_.y = offset.y / scale.y - anchor.y;
}

float Element::GetPxWidth() const {
    EnsureLayout();
    return size_.x * PixelsPerUnit().x;
}

float Element::GetPxHeight() const {
    EnsureLayout();
    return size_.y * PixelsPerUnit().y;
}

Vec2 Element::GetScreenSize() const {
    EnsureLayout();
    return Mul(Mul(size_, GetWorldScale()), PixelsPerUnit());
}

bool Element::ContainsScreenPoint(Vec2 pixels) const {
    EnsureLayout();
    // In units, turned back by the element's drawn rotation.
    const Vec2 d = Div(pixels, PixelsPerUnit()) - UnitPosition();
    // The negative angle turns the point into the element's own axes: at 90 degrees, an offset of
    // (0, 10) becomes (10, 0).
    const double radians = -GetWorldRotation() * std::numbers::pi / 180;
    const auto c = static_cast<float>(std::cos(radians));
    const auto s = static_cast<float>(std::sin(radians));
    const Vec2 local{d.x * c - d.y * s, d.x * s + d.y * c};
    const Vec2 half = Mul(size_, GetWorldScale()) * 0.5f;
    // Edges count as inside. The absolute half size keeps mirrored elements, with a negative
    // scale, touchable.
    return std::fabs(local.x) <= std::fabs(half.x) && std::fabs(local.y) <= std::fabs(half.y);
}

}  // namespace engine
