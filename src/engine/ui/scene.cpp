#include "engine/ui/scene.h"

namespace engine {

Scene::Scene(std::string name, Vec2 screenSize)
    : root_(new Element(std::move(name), this)), screenSize_(screenSize) {
    root_->SetSize({kReferenceWidth, kReferenceHeight});
}

Scene::~Scene() {
    root_.reset();
    graveyard_.clear();
}

void Scene::UpdateLayout() {
    if (inLayout_ || !root_->dirty_) return;
    inLayout_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inLayout_};
    root_->RunLayout(*this);
}

bool Scene::IsLayoutPending() const {
    return root_->dirty_;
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
