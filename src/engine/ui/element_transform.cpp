#include <cmath>
#include <numbers>

#include "engine/ui/element.h"
#include "engine/ui/scene.h"

namespace engine {

namespace {
constexpr Vec2 kScreenCentre{kReferenceWidth / 2, kReferenceHeight / 2};
}  // namespace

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

Vec2 Element::UnitPosition() const {
    if (!parent_) return kScreenCentre + localPosition_;
    return parent_->UnitPosition() + Mul(parent_->GetWorldScale(), localPosition_);
}

Vec2 Element::GetScreenPosition() const {
    EnsureLayout();
    return Mul(UnitPosition(), PixelsPerUnit());
}

void Element::SetScreenPosition(Vec2 pixels) {
    EnsureLayout();
    const Vec2 units = Div(pixels, PixelsPerUnit());
    if (!parent_) {
        localPosition_ = units - kScreenCentre;
        return;
    }
    const Vec2 offset = units - parent_->UnitPosition();
    const Vec2 scale = parent_->GetWorldScale();
    // A parent squashed to nothing on an axis leaves that axis where it is.
    if (scale.x != 0) localPosition_.x = offset.x / scale.x;
    if (scale.y != 0) localPosition_.y = offset.y / scale.y;
}

float Element::GetPxWidth() const {
    EnsureLayout();
    const float screenWidth = scene_ ? scene_->ScreenSize().x : kReferenceWidth;
    return size_.x * screenWidth / kReferenceWidth;
}

float Element::GetPxHeight() const {
    EnsureLayout();
    const float screenHeight = scene_ ? scene_->ScreenSize().y : kReferenceHeight;
    return size_.y * screenHeight / kReferenceHeight;
}

Vec2 Element::GetScreenSize() const {
    EnsureLayout();
    return Mul(Mul(size_, GetWorldScale()), PixelsPerUnit());
}

bool Element::ContainsScreenPoint(Vec2 pixels) const {
    EnsureLayout();
    // In units, turned back by the element's drawn rotation.
    const Vec2 d = Div(pixels, PixelsPerUnit()) - UnitPosition();
    const double radians = -GetWorldRotation() * std::numbers::pi / 180;
    const auto c = static_cast<float>(std::cos(radians));
    const auto s = static_cast<float>(std::sin(radians));
    const Vec2 local{d.x * c - d.y * s, d.x * s + d.y * c};
    const Vec2 half = Mul(size_, GetWorldScale()) * 0.5f;
    return std::fabs(local.x) <= std::fabs(half.x) && std::fabs(local.y) <= std::fabs(half.y);
}

}  // namespace engine
