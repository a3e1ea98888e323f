/*
 * Fits the element tree to the screen and passes touches to it. A new screen size or set of
 * layouts goes through ApplyShape, which picks the layout, swaps the overrides, sizes the root and
 * marks the tree dirty. UpdateLayout then does the placing once. Listeners run after the new shape
 * is in place.
 */
#include "engine/ui/scene.h"

namespace engine {

Scene::Scene(std::string name, Vec2 screenSize)
    : root_(new Element(std::move(name), this)), screenSize_(screenSize) {
    ApplyShape();
}

void Scene::SetScreenSize(Vec2 pixels) {
    if (pixels == screenSize_) return;
    screenSize_ = pixels;
    ApplyShape();
    std::erase_if(shapeListeners_, [](const auto& entry) { return entry.first.expired(); });
    // A copy: a listener may add another.
    const auto listeners = shapeListeners_;
    for (const auto& [owner, listener] : listeners) {
        // Tested again because an earlier listener in this loop may have released this owner.
        if (!owner.expired()) listener();
    }
}

void Scene::AddShapeListener(std::weak_ptr<const void> owner, std::function<void()> listener) {
    shapeListeners_.emplace_back(std::move(owner), std::move(listener));
}

void Scene::SetShapeLayouts(std::vector<ShapeLayout> layouts) {
    // The file's values go back first; otherwise the old layout's overrides would be captured as
    // the base.
    ApplyOverrides(*root_, fileValues_);
    layouts_ = layouts.empty() ? std::vector<ShapeLayout>{ShapeLayout{}} : std::move(layouts);
    fileValues_ = CaptureOverriddenValues(*root_, layouts_);
    current_ = 0;
    ApplyOverrides(*root_, layouts_[current_].overrides);
    ApplyShape();
}

void Scene::ApplyShape() {
    const std::size_t chosen = ChooseShapeLayout(layouts_, screenSize_);
    if (chosen != current_) {
        // Undoing the old layout first keeps its changes from leaking into the new one.
        ApplyOverrides(*root_, fileValues_);
        ApplyOverrides(*root_, layouts_[chosen].overrides);
        current_ = chosen;
    }
    pixelsPerUnit_ = PixelsPerUnitFor(layouts_[current_], screenSize_);
    const bool usable = screenSize_.x > 0 && screenSize_.y > 0;
    root_->SetSize(usable ? screenSize_ * (1 / pixelsPerUnit_) : layouts_[current_].designSize);
    // Text sizes in pixels and anchored positions change with the scale: everything is laid
    // out again.
    root_->MarkSubtreeDirty();
}

Scene::~Scene() {
    // Members would otherwise go in reverse order, the graveyard before the tree.
    root_.reset();
    graveyard_.clear();
}

void Scene::UpdateLayout() {
    // A call made while a pass runs returns here instead of starting a second one.
    if (inLayout_ || !root_->dirty_) return;
    inLayout_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inLayout_};
    ++layoutPasses_;
    root_->RunLayout(*this);
}

void Scene::SetTextMeasure(TextMeasure measure) {
    measure_ = std::move(measure);
    root_->MarkSubtreeDirty();
}

Vec2 Scene::MeasureText(const Text& text, float width) const {
    return measure_ ? measure_(text, width) : EstimateTextSize(text, width);
}

bool Scene::TouchAt(Vec2 screenPixels) {
    Element* button = HitTest(screenPixels);
    if (!button) return false;
    button->Click();
    return true;
}

bool Scene::Touch(std::string_view path) {
    Element& element = Require(path);
    if (!element.IsActiveInHierarchy() || !element.Get<Button>()) return false;
    element.Click();
    return true;
}

void Scene::CollectGarbage() {
    graveyard_.clear();
}

}  // namespace engine
