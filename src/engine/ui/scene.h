#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/element.h"
#include "engine/ui/geometry.h"
#include "engine/ui/shape_layout.h"
#include "engine/ui/text_measure.h"

namespace engine {

// One screen: the element tree, the screen size in pixels and the deferred frees. Elements
// point back to their scene, so a scene never moves (LoadScene hands out a unique_ptr).
//
// The frame loop calls UpdateLayout (optional: reads run it too) and CollectGarbage once per
// frame, the latter outside any touch handler or tree walk.
class Scene {
  public:
    explicit Scene(std::string name, Vec2 screenSize = {kReferenceWidth, kReferenceHeight});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return root_->Name(); }
    // The root element is named after the scene; paths are relative to it.
    Element& Root() { return *root_; }
    const Element& Root() const { return *root_; }
    Element* Find(std::string_view path) { return root_->Find(path); }
    Element& Require(std::string_view path) { return root_->Require(path); }

    // In pixels. The size picks the shape layout (ChooseShapeLayout) and the scale: units
    // become pixels alike on both axes, so that the layout's design size just fits; the root
    // takes the window's whole shape in units.
    Vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 pixels);
    Vec2 PixelsPerUnit() const { return {pixelsPerUnit_, pixelsPerUnit_}; }

    // The arrangements for the window's shapes (the loader sets those of the scene file); the
    // tree as it stands is their common base. Without any, one 800 x 600 layout serves all.
    void SetShapeLayouts(std::vector<ShapeLayout> layouts);
    const ShapeLayout& CurrentShapeLayout() const { return layouts_[current_]; }
    // Called after every change of the screen size (the scale, perhaps the layout, changed),
    // for as long as the owner lives: what code placed in pixels may follow the new layout.
    void AddShapeListener(std::weak_ptr<const void> owner, std::function<void()> listener);

    // Lays out the containers changed since the last pass (a no-op when none changed).
    void UpdateLayout();
    bool IsLayoutPending() const { return root_->dirty_; }  // asked at every frame
    // Counts the layout passes run: positions read earlier hold while it and the screen size
    // stay the same, unless code moved an element itself.
    std::uint64_t LayoutPasses() const { return layoutPasses_; }

    // Replaces the text estimate of fitted labels (a renderer measuring with the real font).
    void SetTextMeasure(TextMeasure measure);
    Vec2 MeasureText(const Text& text, float width) const;

    // The topmost button under the point (later in depth-first tree order is on top), among
    // elements active in the hierarchy; a touch-blocking element over the point, or the edge of
    // a scroll view's viewport, stops the search. Null when no button is hit.
    Element* HitTest(Vec2 screenPixels);
    // The topmost scroll view under the point (for drags), with the same rules.
    Element* HitTestScrollView(Vec2 screenPixels);
    // Clicks the button HitTest finds; answers whether one was clicked.
    bool TouchAt(Vec2 screenPixels);
    // Clicks the button at the path when it is active in the hierarchy; false for a hidden
    // element or one without a button. A missing path throws (Require).
    bool Touch(std::string_view path);

    // Frees the destroyed elements.
    void CollectGarbage();
    std::size_t PendingFrees() const { return graveyard_.size(); }

  private:
    friend void Destroy(Element& element);
    friend void DestroyChildren(Element& element);

    void ApplyShape();

    std::unique_ptr<Element> root_;
    Vec2 screenSize_;
    float pixelsPerUnit_ = 1;
    std::vector<ShapeLayout> layouts_{ShapeLayout{}};
    std::vector<ElementOverride> fileValues_;  // what the layouts override, as the file has it
    std::size_t current_ = 0;
    std::vector<std::pair<std::weak_ptr<const void>, std::function<void()>>> shapeListeners_;
    TextMeasure measure_;
    bool inLayout_ = false;
    std::uint64_t layoutPasses_ = 0;
    std::vector<std::unique_ptr<Element>> graveyard_;
};

}  // namespace engine
