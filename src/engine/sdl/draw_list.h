#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/button_look.h"
#include "engine/sdl/label_renderer.h"
#include "engine/sdl/viewport.h"
#include "engine/ui/element.h"

namespace engine {

// One drawing call of a frame with everything it depends on copied out of the tree, in
// drawable pixels: equal items draw equal pixels.
struct DrawItem {
    enum class Kind : std::uint8_t { fill, picture, label };

    Kind kind = Kind::fill;
    PixelRect clip;
    // A fill or a picture: its box before rotation, turned `angle` degrees clockwise about its
    // centre, mirrored when flipped.
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float angle = 0;
    bool flipX = false;
    bool flipY = false;
    Color tint;
    // A hovered button's picture is drawn a second time, added at this opacity (button_look.h).
    std::uint8_t highlight = 0;
    std::string resourcePath;
    // A label: its text at textScale pixels per font unit, in its box.
    Text text;
    float textScale = 0;
    LabelBox box;

    bool operator==(const DrawItem& other) const;
};

// The drawing calls of a frame in order (depth-first in tree order, each shown element's
// picture, then its label; a scroll view's content clipped to its viewport), built anew every
// frame in place, so that the items keep the storage of their texts.
class DrawList {
  public:
    // Reads the tree as it is (layout runs on the first read).
    void Build(const Element& root, PixelRect viewport, float pixelsPerUnit);

    std::size_t Size() const { return size_; }
    const DrawItem& operator[](std::size_t index) const { return items_[index]; }
    // How many leading items the two lists have in common.
    std::size_t CommonPrefix(const DrawList& other) const;

  private:
    struct Placement;

    void Visit(const Element& element, PixelRect clip, ButtonLook look);
    Placement Place(const Element& element, const ButtonLook& look) const;
    void AddPicture(const Image& image, const Placement& at, PixelRect clip, PointerLook look);
    void AddLabel(const Element& element, const Text& text, const Placement& at, PixelRect clip);
    DrawItem& Next(DrawItem::Kind kind, PixelRect clip);

    std::vector<DrawItem> items_;
    std::size_t size_ = 0;
    PixelRect viewport_{};
    float pixelsPerUnit_ = 1;
};

}  // namespace engine
