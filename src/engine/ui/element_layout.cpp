#include "engine/ui/element.h"
#include "engine/ui/scene.h"

namespace engine {

namespace {
// The children's sizes of the container being laid out: a pass over many containers allocates
// nothing for them. Emptied at every use; nothing holds on to it between two.
std::vector<Vec2>& ScratchSizes() {
    thread_local std::vector<Vec2> sizes;
    sizes.clear();
    return sizes;
}
}  // namespace

void Element::MarkDirty() {
    // A dirty element's ancestors are always dirty, so the walk may stop at the first one.
    for (Element* e = this; e && !e->dirty_; e = e->parent_) e->dirty_ = true;
}

void Element::MarkSubtreeDirty() {
    dirty_ = true;
    for (auto& child : children_) child->MarkSubtreeDirty();
}

void Element::EnsureLayout() const {
    if (scene_) scene_->UpdateLayout();
}

// Children first (their fitted sizes feed this element's layout), then this element's own
// size, then the placement of its children. Inactive subtrees are laid out too, so a dirty flag
// never outlives a pass and showing an element needs no relayout of its subtree.
void Element::RunLayout(const Scene& scene) {
    StretchChildren();
    for (auto& child : children_) {
        if (child->dirty_) child->RunLayout(scene);
    }
    FitToContent(scene);
    ArrangeChildren();
    dirty_ = false;
}

// Parents before children: a stretched child takes this element's size before its own
// children are laid out.
void Element::StretchChildren() {
    for (auto& child : children_) {
        const ContentFit stretch = child->stretch_;
        if (!stretch.width && !stretch.height) continue;
        const Vec2 size{stretch.width ? size_.x : child->size_.x,
                        stretch.height ? size_.y : child->size_.y};
        if (size == child->size_) continue;
        child->size_ = size;
        child->dirty_ = true;
    }
}

void Element::FitToContent(const Scene& scene) {
    if (!fit_.width && !fit_.height) return;
    Vec2 preferred;
    if (const Layout* layout = Get<Layout>()) {
        std::vector<Vec2>& sizes = ScratchSizes();
        for (auto& child : children_) {
            if (child->TakesPartInLayout()) sizes.push_back(child->size_);
        }
        preferred = PreferredSize(*layout, size_, sizes);
    } else if (const Text* text = Get<Text>()) {
        preferred = scene.MeasureText(*text, size_.x);
    } else {
        return;
    }
    if (fit_.width) size_.x = preferred.x;
    if (fit_.height) size_.y = preferred.y;
}

void Element::ArrangeChildren() {
    if (const Layout* layout = Get<Layout>()) {
        thread_local std::vector<Element*> placed;
        placed.clear();
        std::vector<Vec2>& sizes = ScratchSizes();
        for (auto& child : children_) {
            if (!child->TakesPartInLayout()) continue;
            placed.push_back(child.get());
            sizes.push_back(child->size_);
        }
        const std::vector<Vec2> centres = PlaceChildren(*layout, size_, sizes);
        for (std::size_t i = 0; i < placed.size(); ++i) placed[i]->localPosition_ = centres[i];
    }
    if (const ScrollView* view = Get<ScrollView>()) {
        if (Element* content = FindChild(view->content)) {
            content->localPosition_ =
                ScrollContentPosition(*view, size_, content->size_, content->localPosition_);
            Element* thumb = view->indicator.empty() ? nullptr : FindChild(view->indicator);
            if (thumb) {
                const IndicatorPlacement place = PlaceScrollIndicator(*view, size_, content->size_);
                thumb->localPosition_.y = place.centreY;
                thumb->size_.y = place.height;
            }
        }
    }
}

}  // namespace engine
