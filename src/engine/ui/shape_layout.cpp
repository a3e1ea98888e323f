/*
 * Fits a scene to the window by picking one layout and rewriting the properties it overrides in
 * the element tree. CaptureOverriddenValues has to run while the tree still holds its original
 * values; its result has the same form as a layout's overrides, so ApplyOverrides can restore them
 * before the chosen layout's own are applied. Without that restore, properties set for one shape
 * would stay when the next shape does not mention them.
 */
#include "engine/ui/shape_layout.h"

#include <algorithm>

#include "engine/ui/element.h"

namespace engine {

// With maxAspect 0.6, 1.0 and infinity, a 900 by 1000 window (aspect 0.9) gets the second layout.
// An empty span also gives 0, so a caller must rule that out before indexing.
std::size_t ChooseShapeLayout(std::span<const ShapeLayout> layouts, Vec2 screenPixels) {
    if (layouts.empty() || screenPixels.x <= 0 || screenPixels.y <= 0) return 0;
    const float aspect = screenPixels.x / screenPixels.y;
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (aspect >= layouts[i].maxAspect) continue;
        if (!chosen || layouts[i].maxAspect < layouts[*chosen].maxAspect) chosen = i;
    }
    return chosen.value_or(layouts.size() - 1);
}

float PixelsPerUnitFor(const ShapeLayout& layout, Vec2 screenPixels) {
    if (screenPixels.x <= 0 || screenPixels.y <= 0) return 1;
    // The smaller ratio keeps both design sides inside: a 100 by 200 design in a 300 by 400 window
    // gives min(3, 2) = 2.
    return std::min(screenPixels.x / layout.designSize.x, screenPixels.y / layout.designSize.y);
}

namespace {

// The reference points into the vector and may dangle once a later call adds an entry, so it must
// be used before the next lookup.
ElementOverride& EntryFor(std::vector<ElementOverride>& captured, const std::string& path) {
    auto found = std::find_if(captured.begin(), captured.end(),
                              [&](const ElementOverride& entry) { return entry.path == path; });
    if (found != captured.end()) return *found;
    ElementOverride& entry = captured.emplace_back();
    entry.path = path;
    return entry;
}

// Fills in the element's current value of each property the override sets and the entry has
// not captured yet.
void Capture(const Element& element, const ElementOverride& override, ElementOverride& entry) {
    if (override.position && !entry.position) entry.position = element.LocalPosition();
    if (override.size && !entry.size) entry.size = element.Size();
    if (override.rotation && !entry.rotation) entry.rotation = element.Rotation();
    if (override.scale && !entry.scale) entry.scale = element.Scale();
    if (override.anchor && !entry.anchor) entry.anchor = element.Anchor();
    if (override.stretch && !entry.stretch) entry.stretch = element.Stretch();
    // Text properties of an element without Text stay absent from the entry, and ApplyOverrides
    // skips them likewise.
    if (const Text* text = element.Get<Text>()) {
        if (override.fontSize && !entry.fontSize) entry.fontSize = text->fontSize;
        if (override.textAlignment && !entry.textAlignment) entry.textAlignment = text->alignment;
    }
    if (const Layout* layout = element.Get<Layout>()) {
        if (override.layout && !entry.layout) entry.layout = *layout;
    }
}

}  // namespace

std::vector<ElementOverride> CaptureOverriddenValues(Element& root,
                                                     std::span<const ShapeLayout> layouts) {
    std::vector<ElementOverride> captured;
    for (const ShapeLayout& layout : layouts) {
        for (const ElementOverride& override : layout.overrides) {
            if (const Element* element = root.Find(override.path)) {
                Capture(*element, override, EntryFor(captured, override.path));
            }
        }
    }
    return captured;
}

void ApplyOverrides(Element& root, std::span<const ElementOverride> overrides) {
    for (const ElementOverride& override : overrides) {
        Element* element = root.Find(override.path);
        if (!element) continue;
        if (override.position) element->SetLocalPosition(*override.position);
        if (override.size) element->SetSize(*override.size);
        if (override.rotation) element->SetRotation(*override.rotation);
        if (override.scale) element->SetScale(*override.scale);
        if (override.anchor) element->SetAnchor(*override.anchor);
        if (override.stretch) element->SetStretch(*override.stretch);
        if (override.fontSize || override.textAlignment) {
            if (Text* text = element->Edit<Text>()) {
                if (override.fontSize) text->fontSize = *override.fontSize;
                if (override.textAlignment) text->alignment = *override.textAlignment;
            }
        }
        // An override changes an existing Layout as a whole but never gives one to an element that
        // has none.
        if (override.layout && element->Get<Layout>()) element->Add(*override.layout);
    }
}

}  // namespace engine
