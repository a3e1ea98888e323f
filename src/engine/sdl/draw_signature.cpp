/*
 * Folds what the tree shows into one number. Visit walks the elements depth-first and feeds their
 * values to a single Digest, whose state depends on the order of the values as well as on the
 * values themselves. Equal digests are taken as an equal look, so a property that affects drawing
 * has to be added in Visit.
 */
#include "engine/sdl/draw_signature.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

namespace {

class Digest {
  public:
    void Add(std::uint64_t value) { state_ = (state_ ^ value) * 0x100000001b3ull; }
    // Takes the exact bits, so even the smallest change counts, and 0.0 differs from -0.0.
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(Vec2 value) {
        Add(value.x);
        Add(value.y);
    }
    void Add(Color color) {
        // One byte per channel, so none can spill into another: 1, 2, 3, 4 gives 0x01020304.
        Add(static_cast<std::uint64_t>(color.r) << 24 | static_cast<std::uint64_t>(color.g) << 16 |
            static_cast<std::uint64_t>(color.b) << 8 | color.a);
    }
    void Add(const std::string& text) {
        // std::hash is only sure to repeat within one run, so the digest must not be stored.
        Add(static_cast<std::uint64_t>(std::hash<std::string>{}(text)));
    }
    std::size_t Value() const { return static_cast<std::size_t>(state_); }

  private:
    std::uint64_t state_ = 0xcbf29ce484222325ull;
};

void Visit(const Element& element, Digest& digest) {
    // The address stands for the element's identity.
    digest.Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&element)));
    if (!element.IsActive() || element.IsTemplate()) {
        // Nothing below is read, so changes inside a hidden subtree cause no redraw.
        digest.Add(std::uint64_t{0});
        return;
    }
    digest.Add(element.LocalPosition());
    digest.Add(element.Size());
    digest.Add(element.Rotation());
    digest.Add(Vec2{element.Scale().x, element.Scale().y});
    if (const Image* image = element.Get<Image>()) {
        digest.Add(image->resourcePath);
        digest.Add(image->tint);
    }
    if (const Text* text = element.Get<Text>()) {
        digest.Add(text->text);
        digest.Add(text->color);
        digest.Add(text->fontSize);
        // Wrap and bold take the two low bits: alignment 2 with wrap on and bold off gives 8 + 2 =
        // 10.
        digest.Add(static_cast<std::uint64_t>(text->alignment) << 2 |
                   static_cast<std::uint64_t>(text->wrap) << 1 | text->bold);
    }
    if (const Button* button = element.Get<Button>()) {
        digest.Add(static_cast<std::uint64_t>(button->look));
        digest.Add(button->lift);
    }
    if (const ScrollView* scroll = element.Get<ScrollView>())
        digest.Add(scroll->normalizedPosition);
    // The count marks where the children end, so a child that becomes its parent's sibling changes
    // the digest.
    digest.Add(static_cast<std::uint64_t>(element.ChildCount()));
    for (std::size_t i = 0; i < element.ChildCount(); ++i) Visit(element.Child(i), digest);
}

}  // namespace

std::size_t DrawSignature(const Element& root) {
    Digest digest;
    Visit(root, digest);
    return digest.Value();
}

}  // namespace engine
