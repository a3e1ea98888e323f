/*
 * Flattens the element tree into draw items in drawable pixels. Build starts a new count and keeps
 * the viewport and scale for the walk; Visit then goes depth-first, handing the clip and the
 * button look down. Place turns an element into a pixel rectangle, and AddPicture and AddLabel
 * write it into the slots that Next hands out. CommonPrefix compares two finished lists item by
 * item.
 */
#include "engine/sdl/draw_list.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/geometry.h"

namespace engine {

namespace {

PixelRect Intersect(PixelRect a, PixelRect b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w);
    const int bottom = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that lie apart give a size of 0, never a negative one; Visit relies on that when
    // it tests for an empty clip.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The axis-aligned box around a rotated rectangle, in whole pixels.
PixelRect Bounds(float cx, float cy, float w, float h, float angleDegrees) {
    const double radians = angleDegrees * std::numbers::pi / 180;
    const auto c = static_cast<float>(std::fabs(std::cos(radians)));
    const auto s = static_cast<float>(std::fabs(std::sin(radians)));
    // Half the extent of the turned box: 100 by 20 at 90 degrees becomes about 20 by 100. The
    // absolute sine and cosine make this hold in every quadrant.
    const float halfW = (w * c + h * s) / 2;
    const float halfH = (w * s + h * c) / 2;
    // Rounds outward on each side, so that a partly covered pixel still counts when Visit tests
    // against the clip.
    const int left = static_cast<int>(std::floor(cx - halfW));
    const int top = static_cast<int>(std::floor(cy - halfH));
    return {left, top, static_cast<int>(std::ceil(cx + halfW)) - left,
            static_cast<int>(std::ceil(cy + halfH)) - top};
}

bool Overlaps(PixelRect a, PixelRect b) {
    // Boxes that only share an edge do not overlap. A box of zero size strictly inside the other
    // one does, so a label without a box can still be drawn.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool SameText(const Text& a, const Text& b) {
    return a.text == b.text && a.fontSize == b.fontSize && a.color == b.color &&
           a.alignment == b.alignment && a.wrap == b.wrap && a.bold == b.bold;
}

bool SameBox(const LabelBox& a, const LabelBox& b) {
    return a.centreX == b.centreX && a.centreY == b.centreY && a.width == b.width &&
           a.height == b.height && a.angle == b.angle && a.mayShrink == b.mayShrink;
}

}  // namespace

// Compares only the fields that belong to the kind, because a reused slot keeps old values in the
// others. A new field that affects drawing must be compared here too, or a change in it goes
// unnoticed.
bool DrawItem::operator==(const DrawItem& other) const {
    if (kind != other.kind || !(clip == other.clip)) return false;
    if (kind == Kind::label) {
        return textScale == other.textScale && SameBox(box, other.box) &&
               SameText(text, other.text);
    }
    return x == other.x && y == other.y && width == other.width && height == other.height &&
           angle == other.angle && flipX == other.flipX && flipY == other.flipY &&
           tint == other.tint && highlight == other.highlight && resourcePath == other.resourcePath;
}

// An element's rectangle in drawable pixels, before rotation. Width and height are never negative;
// mirroring is held in the flips alone.
struct DrawList::Placement {
    float centreX;
    float centreY;
    float width;
    float height;
    float angle;  // clockwise on screen
    bool flipX;
    bool flipY;
};

void DrawList::Build(const Element& root, PixelRect viewport, float pixelsPerUnit) {
    size_ = 0;
    viewport_ = viewport;
    pixelsPerUnit_ = pixelsPerUnit;
    Visit(root, viewport, {});
}

std::size_t DrawList::CommonPrefix(const DrawList& other) const {
    // Bounded by the two counts and not by the vectors, whose slots past size_ may hold items of
    // an earlier, longer build.
    const std::size_t shorter = std::min(size_, other.size_);
    std::size_t same = 0;
    while (same < shorter && items_[same] == other.items_[same]) ++same;
    return same;
}

DrawItem& DrawList::Next(DrawItem::Kind kind, PixelRect clip) {
    // Grows only when every slot is in use. The slot comes back with its old contents, so the
    // caller must set each field of its kind, and the reference holds only until the next call,
    // which may move the vector.
    if (size_ == items_.size()) items_.emplace_back();
    DrawItem& item = items_[size_++];
    item.kind = kind;
    item.clip = clip;
    return item;
}

DrawList::Placement DrawList::Place(const Element& element, const ButtonLook& look) const {
    // Drawable y grows downward, so subtracting the lift raises the element.
    const Vec2 centre =
        ScreenToDrawable(viewport_, element.GetScreenPosition()) - Vec2{0, look.liftPixels};
    const Vec2 size = element.GetScreenSize();
    // A size of -40 by 30 becomes 40 by 30 with flipX set.
    return {
        centre.x,   centre.y,  std::fabs(size.x), std::fabs(size.y), -element.GetWorldRotation(),
        size.x < 0, size.y < 0};
}

// A button's pointer look reaches everything it holds.
void DrawList::Visit(const Element& element, PixelRect clip, ButtonLook look) {
    // Hides the whole subtree, not just this element.
    if (!element.IsActive() || element.IsTemplate()) return;
    // Must come before the drawing below, so that a button's own picture takes its look as well.
    look = LookBelow(element.Get<Button>(), pixelsPerUnit_, look);
    const Image* image = element.Get<Image>();
    const Text* text = element.Get<Text>();
    const ScrollView* scroll = element.Get<ScrollView>();
    if (image || text || scroll) {
        const Placement at = Place(element, look);
        const PixelRect bounds = Bounds(at.centreX, at.centreY, at.width, at.height, at.angle);
        // An element outside the clip adds no items, but its children are still visited: they may
        // reach beyond its box.
        if (Overlaps(bounds, clip)) {
            if (image) AddPicture(*image, at, clip, look.look);
            if (text) AddLabel(element, *text, at, clip);
        }
        // Children of a scroll view are visited here with the narrower clip; the return keeps the
        // loop at the end from adding them twice.
        if (scroll) {
            const PixelRect inner = Intersect(clip, bounds);
            if (inner.w == 0 || inner.h == 0) return;
            for (std::size_t i = 0; i < element.ChildCount(); ++i) {
                Visit(element.Child(i), inner, look);
            }
            return;
        }
    }
    for (std::size_t i = 0; i < element.ChildCount(); ++i) Visit(element.Child(i), clip, look);
}

void DrawList::AddPicture(const Image& image, const Placement& at, PixelRect clip,
                          PointerLook look) {
    // Has to precede Next, which would otherwise count a slot that nobody fills.
    if (at.width <= 0 || at.height <= 0) return;
    // No picture: the tint fills the rectangle.
    DrawItem& item =
        Next(image.resourcePath.empty() ? DrawItem::Kind::fill : DrawItem::Kind::picture, clip);
    item.x = at.centreX - at.width / 2;
    item.y = at.centreY - at.height / 2;
    item.width = at.width;
    item.height = at.height;
    item.angle = at.angle;
    item.flipX = at.flipX;
    item.flipY = at.flipY;
    const bool fill = image.resourcePath.empty();
    item.tint = fill ? FillFor(image.tint, look) : TintFor(image.tint, look);
    // A fill is already lightened by FillFor. For a picture, reading item.tint is the same as
    // reading the image's tint here, since hovering leaves the tint unchanged.
    item.highlight = fill ? 0 : HighlightAlpha(item.tint, look);
    item.resourcePath = image.resourcePath;
}

void DrawList::AddLabel(const Element& element, const Text& text, const Placement& at,
                        PixelRect clip) {
    // A scaled label keeps its text in proportion to its box.
    const float textScale = pixelsPerUnit_ * std::fabs(element.GetWorldScale().y);
    // With 1.5 pixels per unit and a world scale of 2 the text scale is 3. An empty text or a zero
    // scale leaves no item.
    if (text.text.empty() || textScale <= 0) return;
    const ContentFit fit = element.Fit();
    const bool hasBox = at.width > 0 && at.height > 0;
    DrawItem& item = Next(DrawItem::Kind::label, clip);
    // The last value, mayShrink, is true only for a box with an area whose element fits neither
    // its width nor its height to the content.
    item.box = {at.centreX, at.centreY, at.width,
                at.height,  at.angle,   hasBox && !fit.width && !fit.height};
    item.textScale = textScale;
    // These six fields are the ones SameText compares; keep the two in step.
    item.text.text = text.text;
    item.text.fontSize = text.fontSize;
    item.text.color = text.color;
    item.text.alignment = text.alignment;
    item.text.wrap = text.wrap;
    item.text.bold = text.bold;
}

}  // namespace engine
