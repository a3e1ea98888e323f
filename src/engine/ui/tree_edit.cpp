/*
 * Copies, removes and re-inserts subtrees while keeping parent links and ownership in step.
 * Destroyed elements are detached first and then parked in their scene's graveyard_, so code still
 * running on one keeps a valid object until the scene frees it. TakeOut instead passes ownership
 * to the caller, and the element stays usable for Reattach.
 */
#include "engine/ui/tree_edit.h"

#include <stdexcept>

#include "engine/ui/scene.h"

namespace engine {

// The copy has no parent yet and belongs to the given scene; the caller attaches it. Nested
// template flags are copied too: Instantiate clears only the top one.
std::unique_ptr<Element> Element::Clone(Scene* scene) const {
    std::unique_ptr<Element> copy(new Element(name_, scene));
    copy->active_ = active_;
    copy->template_ = template_;
    copy->blocksTouches_ = blocksTouches_;
    copy->localPosition_ = localPosition_;
    copy->size_ = size_;
    copy->rotation_ = rotation_;
    copy->scale_ = scale_;
    copy->fit_ = fit_;
    copy->anchor_ = anchor_;
    copy->stretch_ = stretch_;
    copy->components_ = components_;
    // Code wiring belongs to the original button; the copy is wired by whoever made it.
    if (auto& button = std::get<std::optional<Button>>(copy->components_)) {
        button->codeActions.clear();
        button->look = PointerLook::normal;
    }
    copy->children_.reserve(children_.size());
    for (const auto& child : children_) {
        std::unique_ptr<Element> childCopy = child->Clone(scene);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

Element& Instantiate(const Element& templ, Element& container) {
    std::unique_ptr<Element> copy = templ.Clone(container.scene_);
    copy->template_ = false;
    copy->active_ = true;
    copy->scale_ = {1, 1, 1};
    return container.Attach(std::move(copy));
}

void Destroy(Element& element) {
    // A second call before the scene frees the element does nothing.
    if (element.destroyed_) return;
    Element* parent = element.parent_;
    if (!parent) throw std::logic_error("cannot destroy \"" + element.Path() + "\": it is a root");
    std::unique_ptr<Element> owned = parent->Detach(element);
    owned->MarkDestroyed();
    // An element without a scene is freed when this function returns.
    if (Scene* scene = owned->scene_) {
        scene->graveyard_.push_back(std::move(owned));
    }
}

void DestroyChildren(Element& element) {
    // The list is moved out first, so the element already has no children while they are being
    // marked.
    std::vector<std::unique_ptr<Element>> children = std::move(element.children_);
    element.children_.clear();
    element.MarkDirty();
    for (auto& child : children) {
        child->parent_ = nullptr;
        child->MarkDestroyed();
        if (Scene* scene = child->scene_) scene->graveyard_.push_back(std::move(child));
    }
}

std::unique_ptr<Element> TakeOut(Element& element) {
    Element* parent = element.parent_;
    if (!parent) throw std::logic_error("cannot take out \"" + element.Path() + "\": it is a root");
    std::unique_ptr<Element> owned = parent->Detach(element);
    owned->ExpireAliveTokens();
    return owned;
}

Element& Reattach(std::unique_ptr<Element> element, Element& container) {
    element->active_ = true;
    return container.Attach(std::move(element));
}

}  // namespace engine
