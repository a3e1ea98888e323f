#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/ui/alignment.h"
#include "engine/ui/components.h"
#include "engine/ui/geometry.h"
#include "engine/ui/layout.h"

namespace engine {

class Element;

// What one shape of the window changes on one element of the tree; absent values stay as the
// tree has them.
struct ElementOverride {
    std::string path;  // from the scene root
    std::optional<Vec2> position;
    std::optional<Vec2> size;
    std::optional<float> rotation;
    std::optional<Vec3> scale;
    std::optional<Alignment> anchor;
    std::optional<ContentFit> stretch;
    std::optional<float> fontSize;
    std::optional<Alignment> textAlignment;
    std::optional<Layout> layout;
};

// An arrangement of a scene for a range of window shapes (width / height). `designSize` is the
// rectangle of units that always fits the window whole: units become pixels at the largest
// scale that keeps it inside, the same on both axes, and the root takes the window's whole
// shape (the longer side gets more units).
struct ShapeLayout {
    std::string name = "default";
    Vec2 designSize{kReferenceWidth, kReferenceHeight};
    // The layout serves windows narrower than this (exclusive) that no layout with a lower
    // bound serves.
    float maxAspect = std::numeric_limits<float>::infinity();
    std::vector<ElementOverride> overrides;
};

// The layout with the lowest maxAspect above the window's aspect (the first of equals); the last
// one when none has.
std::size_t ChooseShapeLayout(std::span<const ShapeLayout> layouts, Vec2 screenPixels);

// Pixels per unit for the layout's design size in a window of that size.
float PixelsPerUnitFor(const ShapeLayout& layout, Vec2 screenPixels);

// The tree's own values of every property some layout overrides, so that switching shapes
// first puts the tree back as the file has it.
std::vector<ElementOverride> CaptureOverriddenValues(Element& root,
                                                     std::span<const ShapeLayout> layouts);

// Writes the overrides into the tree; paths that lead nowhere are skipped.
void ApplyOverrides(Element& root, std::span<const ElementOverride> overrides);

}  // namespace engine
