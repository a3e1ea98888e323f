#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/components.h"
#include "engine/ui/geometry.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"

namespace engine {

class Scene;

// A node of a scene's element tree. A parent owns its children; elements are made by
// Element::AddChild, by Instantiate and by the scene loader, and end by Destroy.
//
// Rectangles are in reference-layout units (the layout is designed for 800 x 600): the local
// position is the centre relative to the parent's centre, y up. A parent's scale (accumulated
// up the tree) scales its children's offsets; a parent's rotation does not move its children
// (rotation only turns what is drawn, and angles add up the tree for drawing and hit-testing).
// The root is the screen itself: its size in units follows the window's shape (Scene), and
// its centre is at half that size from the bottom-left corner.
//
// Reading a position or a size first runs any pending layout, so a child of a layout container
// is in place as soon as it is created.
class Element {
  public:
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // --- tree ---
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Element* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }
    // Names from the root, joined by '/': "GameScene/AlertPanel/AlertPopup".
    std::string Path() const;
    std::size_t ChildCount() const { return children_.size(); }
    Element& Child(std::size_t index) const { return *children_.at(index); }
    // A copy of the child list: safe to walk while handlers destroy children.
    std::vector<Element*> Children() const;
    // Creates an empty, active element as the last child.
    Element& AddChild(std::string name);

    // --- lookup (inactive elements and templates are found too; the first match wins) ---
    Element* FindChild(std::string_view name);
    const Element* FindChild(std::string_view name) const;
    // "A/B/C" below this element; the empty path is this element.
    Element* Find(std::string_view path);
    const Element* Find(std::string_view path) const;
    // As Find, but a missing element throws std::runtime_error naming the path and this node.
    Element& Require(std::string_view path);
    const Element& Require(std::string_view path) const;

    // --- visibility ---
    void SetActive(bool active);
    bool IsActive() const { return active_; }
    // Active, with every ancestor active, none of them (nor itself) a template, and attached to
    // a scene's root. Only such elements are drawn and touched.
    bool IsActiveInHierarchy() const;
    // A template is never drawn, touched or laid out; Instantiate makes shown copies of it.
    bool IsTemplate() const { return template_; }
    void SetTemplate(bool isTemplate);
    // Touches inside this element never reach what lies below it (a popup's background).
    bool BlocksTouches() const { return blocksTouches_; }
    void SetBlocksTouches(bool blocks) { blocksTouches_ = blocks; }

    // --- rectangle ---
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position) { localPosition_ = position; }
    Vec2 Size() const;
    void SetSize(Vec2 size);
    // Degrees about the axis out of the screen, counter-clockwise positive.
    float Rotation() const { return rotation_; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    Vec3 Scale() const { return scale_; }
    void SetScale(Vec3 scale) { scale_ = scale; }
    ContentFit Fit() const { return fit_; }
    void SetFit(ContentFit fit);
    // The point of the parent's rectangle the local position is measured from (its centre by
    // default): an element anchored upper right keeps its distance to that corner however the
    // parent grows. Children of a layout container are placed by the layout instead.
    Alignment Anchor() const { return anchor_; }
    void SetAnchor(Alignment anchor) { anchor_ = anchor; }
    // Which sides take the parent's size at every layout pass (full-screen backgrounds and
    // popups follow the window's shape).
    ContentFit Stretch() const { return stretch_; }
    void SetStretch(ContentFit stretch);

    // Screen pixels with the origin at the bottom-left (the scene's screen size scales units).
    Vec2 GetScreenPosition() const;
    void SetScreenPosition(Vec2 pixels);
    // Width (height) in units x pixels per unit.
    float GetPxWidth() const;
    float GetPxHeight() const;
    // The product of the scales of this element and its ancestors (x, y).
    Vec2 GetWorldScale() const;
    // The sum of the rotations of this element and its ancestors, in degrees.
    float GetWorldRotation() const;
    // The drawn size in screen pixels: size x world scale x pixels per unit.
    Vec2 GetScreenSize() const;
    bool ContainsScreenPoint(Vec2 pixels) const;

    // --- components: optional plain data (Image, Text, Button, Layout, ScrollView) ---
    template <class C>
    const C* Get() const {
        const auto& slot = std::get<std::optional<C>>(components_);
        return slot ? &*slot : nullptr;
    }
    // Null when absent. Editing may change sizes, so it schedules a layout pass.
    template <class C>
    C* Edit() {
        auto& slot = std::get<std::optional<C>>(components_);
        if (!slot) return nullptr;
        MarkDirty();
        return &*slot;
    }
    // Adds or replaces the component.
    template <class C>
    C& Add(C component = {}) {
        MarkDirty();
        return std::get<std::optional<C>>(components_).emplace(std::move(component));
    }
    template <class C>
    void Remove() {
        MarkDirty();
        std::get<std::optional<C>>(components_).reset();
    }

    // --- button ---
    // Replaces every code action of the button with this one; layout actions stay. Throws
    // std::runtime_error when the element has no button.
    void SetOnClick(std::function<void()> action);
    void ClearCodeActions();
    // The pointer's look on the button (nothing without one); it changes no size, so it
    // schedules no layout.
    void SetPointerLook(PointerLook look);
    PointerLook GetPointerLook() const;
    // Runs the layout actions, then the code actions. The actions run from a copy, so a handler
    // may destroy or rewire this button.
    void Click();

    // --- lifetime ---
    // Expires when the element is destroyed; holders outside the tree (tweens) check it. Made
    // when first asked for: most elements (a card's parts, a notch) are never watched.
    std::weak_ptr<const bool> AliveToken() const;
    bool IsDestroyed() const { return destroyed_; }

    // Depth-first, this element first, children in creation order; skips elements destroyed
    // on the way, so the visitor may destroy.
    void ForEach(const std::function<void(Element&)>& visit);

  private:
    friend class Scene;
    friend Element& Instantiate(const Element& templ, Element& container);
    friend void Destroy(Element& element);
    friend void DestroyChildren(Element& element);
    friend std::unique_ptr<Element> TakeOut(Element& element);
    friend Element& Reattach(std::unique_ptr<Element> element, Element& container);

    Element(std::string name, Scene* scene);

    std::unique_ptr<Element> Clone(Scene* scene) const;
    Element& Attach(std::unique_ptr<Element> child);
    std::unique_ptr<Element> Detach(Element& child);
    void MarkDestroyed();
    void ExpireAliveTokens();  // of this element and its subtree
    void SetSceneOfSubtree(Scene* scene);

    // Marks this element and its ancestors for the next layout pass.
    void MarkDirty();
    void MarkSubtreeDirty();
    void EnsureLayout() const;
    void RunLayout(const Scene& scene);
    bool TakesPartInLayout() const { return active_ && !template_; }
    void FitToContent(const Scene& scene);
    void ArrangeChildren();

    Vec2 UnitPosition() const;  // the centre in units from the screen's bottom-left
    Vec2 AnchorOffset() const;  // the anchor point from the parent's centre, in its units
    void StretchChildren();
    Vec2 PixelsPerUnit() const;

    std::string name_;
    Element* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    bool active_ = true;
    bool template_ = false;
    bool blocksTouches_ = false;
    bool dirty_ = true;
    bool destroyed_ = false;
    Vec2 localPosition_{};
    Vec2 size_{};
    float rotation_ = 0;
    Vec3 scale_{1, 1, 1};
    ContentFit fit_{};
    Alignment anchor_ = Alignment::middleCenter;
    ContentFit stretch_{};
    std::tuple<std::optional<Image>, std::optional<Text>, std::optional<Button>,
               std::optional<Layout>, std::optional<ScrollView>>
        components_;
    mutable std::shared_ptr<bool> alive_;  // see AliveToken
};

}  // namespace engine
