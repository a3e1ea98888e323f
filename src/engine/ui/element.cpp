/*
 * Handles an element's place in the tree: path lookup, ownership of children, visibility flags,
 * button wiring and lifetime. Lookups go through Walk, which follows child names downwards; the
 * Require variants turn its failure into an exception. Setters that can affect layout just mark
 * elements dirty, and a later pass works out the rectangles. Destruction is split too:
 * MarkDestroyed flags a subtree while its objects still exist, and Click and ForEach test that
 * flag before going on.
 */
#include "engine/ui/element.h"

#include <stdexcept>

#include "engine/platform/log.h"
#include "engine/ui/scene.h"

namespace engine {

namespace {

// Walks "A/B/C" one name at a time; empty segments are skipped. On failure, `missing` holds
// the first name that was not found and `at` the element it was looked for in.
template <class E>
E* Walk(E* from, std::string_view path, std::string_view* missing = nullptr, E** at = nullptr) {
    E* current = from;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // Without a slash the name was the whole rest, so the path becomes empty and the loop ends
        // after it. "A//B" yields "A", an empty name that is skipped, then "B".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        E* next = current->FindChild(name);
        if (!next) {
            if (missing) *missing = name;
            if (at) *at = current;
            return nullptr;
        }
        current = next;
    }
    return current;
}

// Walk sets `at` on its one failing return, so it is non-null when the message is built. Asking a
// root "Menu" for "Panel/Ok" when Panel lacks Ok reports that "Menu/Panel" has no child "Ok".
template <class E>
E& RequireFrom(E& from, std::string_view path) {
    std::string_view missing;
    E* at = nullptr;
    if (E* found = Walk(&from, path, &missing, &at)) return *found;
    throw std::runtime_error("no element \"" + std::string(path) + "\" below \"" + from.Path() +
                             "\": \"" + at->Path() + "\" has no child \"" + std::string(missing) +
                             "\"");
}

// The path is resolved when the action runs, so it sees changes made by earlier actions. A null
// scene or an unmatched path is logged, and the caller's remaining actions still run.
void RunLayoutAction(Scene* scene, const LayoutAction& action) {
    Element* target = scene ? scene->Find(action.path) : nullptr;
    if (!target) {
        Log::Error("button action: no element \"" + action.path + "\"");
        return;
    }
    switch (action.kind) {
        case LayoutAction::Kind::show:
            target->SetActive(true);
            break;
        case LayoutAction::Kind::hide:
            target->SetActive(false);
            break;
        case LayoutAction::Kind::toggle:
            target->SetActive(!target->IsActive());
            break;
    }
}

}  // namespace

Element::Element(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

Element::~Element() = default;

std::string Element::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

std::vector<Element*> Element::Children() const {
    std::vector<Element*> list;
    list.reserve(children_.size());
    for (const auto& child : children_) list.push_back(child.get());
    return list;
}

Element& Element::AddChild(std::string name) {
    return Attach(std::unique_ptr<Element>(new Element(std::move(name), scene_)));
}

// Takes ownership and puts the child last. A dirty child under a clean parent would break the rule
// that MarkDirty's early stop relies on, so this element is marked as well. The returned reference
// points to the heap object and survives growth of children_.
Element& Element::Attach(std::unique_ptr<Element> child) {
    child->parent_ = this;
    child->SetSceneOfSubtree(scene_);
    child->MarkSubtreeDirty();
    children_.push_back(std::move(child));
    MarkDirty();
    return *children_.back();
}

std::unique_ptr<Element> Element::Detach(Element& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() != &child) continue;
        // Ownership must leave the vector before the erase, which would otherwise free the child.
        // The subtree keeps its scene pointer.
        std::unique_ptr<Element> owned = std::move(*it);
        children_.erase(it);
        owned->parent_ = nullptr;
        MarkDirty();
        return owned;
    }
    return nullptr;
}

void Element::SetSceneOfSubtree(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneOfSubtree(scene);
}

Element* Element::FindChild(std::string_view name) {
    for (auto& child : children_) {
        if (child->name_ == name) return child.get();
    }
    return nullptr;
}

const Element* Element::FindChild(std::string_view name) const {
    return const_cast<Element*>(this)->FindChild(name);
}

Element* Element::Find(std::string_view path) {
    return Walk(this, path);
}
const Element* Element::Find(std::string_view path) const {
    return Walk(this, path);
}
Element& Element::Require(std::string_view path) {
    return RequireFrom(*this, path);
}
const Element& Element::Require(std::string_view path) const {
    return RequireFrom(*this, path);
}

void Element::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // The parent is marked because its layout leaves out inactive children; this element's own
    // size does not depend on the flag.
    if (parent_) parent_->MarkDirty();
}

void Element::SetTemplate(bool isTemplate) {
    if (template_ == isTemplate) return;
    template_ = isTemplate;
    if (parent_) parent_->MarkDirty();
}

bool Element::IsActiveInHierarchy() const {
    const Element* e = this;
    for (; e->parent_; e = e->parent_) {
        if (!e->active_ || e->template_) return false;
    }
    // The loop stops at the topmost element without testing its flags, so they are tested here.
    // Comparing with the root rejects a detached subtree whose scene pointer is still set.
    return e->active_ && !e->template_ && scene_ && e == &scene_->Root();
}

void Element::SetSize(Vec2 size) {
    if (size_ == size) return;
    size_ = size;
    MarkDirty();
}

void Element::SetFit(ContentFit fit) {
    if (fit_ == fit) return;
    fit_ = fit;
    MarkDirty();
}

void Element::SetStretch(ContentFit stretch) {
    if (stretch_ == stretch) return;
    stretch_ = stretch;
    MarkDirty();
}

void Element::SetOnClick(std::function<void()> action) {
    Button* button = Edit<Button>();
    if (!button) throw std::runtime_error("\"" + Path() + "\" has no button to wire");
    button->codeActions.clear();
    button->codeActions.push_back(std::move(action));
}

void Element::ClearCodeActions() {
    if (Button* button = Edit<Button>()) button->codeActions.clear();
}

void Element::SetPointerLook(PointerLook look) {
    // Reads the slot directly, since Edit would mark the element dirty for a mere change of look.
    if (auto& button = std::get<std::optional<Button>>(components_)) button->look = look;
}

PointerLook Element::GetPointerLook() const {
    const Button* button = Get<Button>();
    return button ? button->look : PointerLook::normal;
}

void Element::Click() {
    const Button* button = Get<Button>();
    if (!button || destroyed_) return;
    // Copies: a handler may destroy this element or replace its wiring while it runs.
    const std::vector<LayoutAction> layoutActions = button->layoutActions;
    const std::vector<std::function<void()>> codeActions = button->codeActions;
    // Read before the handlers run, for the same reason as the copies.
    Scene* scene = scene_;
    for (const LayoutAction& action : layoutActions) RunLayoutAction(scene, action);
    for (const auto& action : codeActions) {
        if (action) action();
    }
}

// The element keeps the shared pointer and callers get weak ones, so resetting alive_ expires the
// tokens already handed out.
std::weak_ptr<const bool> Element::AliveToken() const {
    if (destroyed_) return {};
    if (!alive_) alive_ = std::make_shared<bool>(true);
    return alive_;
}

// Unlike MarkDestroyed, this leaves destroyed_ alone, so a later AliveToken call can make a fresh
// token.
void Element::ExpireAliveTokens() {
    alive_.reset();
    for (auto& child : children_) child->ExpireAliveTokens();
}

void Element::MarkDestroyed() {
    destroyed_ = true;
    alive_.reset();
    for (auto& child : children_) child->MarkDestroyed();
}

void Element::ForEach(const std::function<void(Element&)>& visit) {
    if (destroyed_) return;
    // Runs before the child list is copied, so children it adds here are visited too; those added
    // during a child's visit are not.
    visit(*this);
    // Children are freed only at a safe point, so the copied pointers stay valid.
    for (Element* child : Children()) {
        if (!child->destroyed_) child->ForEach(visit);
    }
}

}  // namespace engine
