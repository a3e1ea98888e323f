#include "engine/sdl/scene_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/sdl/pixel_snap.h"

namespace engine {

namespace {

PixelRect Intersect(PixelRect a, PixelRect b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w);
    const int bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void SetClip(SDL_Renderer* renderer, PixelRect clip) {
    const SDL_Rect rect{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(renderer, &rect);
}

// The axis-aligned box around a rotated rectangle, in whole pixels.
PixelRect Bounds(float cx, float cy, float w, float h, float angleDegrees) {
    const double radians = angleDegrees * std::numbers::pi / 180;
    const auto c = static_cast<float>(std::fabs(std::cos(radians)));
    const auto s = static_cast<float>(std::fabs(std::sin(radians)));
    const float halfW = (w * c + h * s) / 2;
    const float halfH = (w * s + h * c) / 2;
    const int left = static_cast<int>(std::floor(cx - halfW));
    const int top = static_cast<int>(std::floor(cy - halfH));
    return {left, top, static_cast<int>(std::ceil(cx + halfW)) - left,
            static_cast<int>(std::ceil(cy + halfH)) - top};
}

bool Overlaps(PixelRect a, PixelRect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, ImageCache& images, LabelRenderer& labels)
    : renderer_(renderer), images_(images), labels_(labels) {}

void SceneRenderer::Draw(Scene& scene, PixelRect viewport) {
    viewport_ = viewport;
    pixelsPerUnit_ = static_cast<float>(viewport.h) / kReferenceHeight;
    scene.UpdateLayout();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SetClip(renderer_, viewport);
    DrawElement(scene.Root(), viewport, {});
    SDL_RenderSetClipRect(renderer_, nullptr);
    labels_.EndFrame();
}

SceneRenderer::Placement SceneRenderer::Place(const Element& element,
                                              const ButtonLook& look) const {
    const Vec2 centre =
        ScreenToDrawable(viewport_, element.GetScreenPosition()) - Vec2{0, look.liftPixels};
    const Vec2 size = element.GetScreenSize();
    return {
        centre.x,   centre.y,  std::fabs(size.x), std::fabs(size.y), -element.GetWorldRotation(),
        size.x < 0, size.y < 0};
}

void SceneRenderer::DrawElement(const Element& element, PixelRect clip, ButtonLook look) {
    if (!element.IsActive() || element.IsTemplate()) return;
    look = LookBelow(element.Get<Button>(), pixelsPerUnit_, look);
    const Image* image = element.Get<Image>();
    const Text* text = element.Get<Text>();
    const ScrollView* scroll = element.Get<ScrollView>();
    if (image || text || scroll) {
        const Placement at = Place(element, look);
        const PixelRect bounds = Bounds(at.centreX, at.centreY, at.width, at.height, at.angle);
        if (Overlaps(bounds, clip)) {
            if (image) DrawImage(*image, at, look.look);
            if (text) DrawLabel(element, *text, at);
        }
        if (scroll) {
            const PixelRect inner = Intersect(clip, bounds);
            if (inner.w == 0 || inner.h == 0) return;
            SetClip(renderer_, inner);
            for (std::size_t i = 0; i < element.ChildCount(); ++i) {
                DrawElement(element.Child(i), inner, look);
            }
            SetClip(renderer_, clip);
            return;
        }
    }
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        DrawElement(element.Child(i), clip, look);
    }
}

void SceneRenderer::DrawImage(const Image& image, const Placement& at, PointerLook look) {
    if (at.width <= 0 || at.height <= 0) return;
    const SDL_FRect destination{at.centreX - at.width / 2, at.centreY - at.height / 2, at.width,
                                at.height};
    // Upright rectangles are drawn between rounded edges, so neighbours meet without a seam.
    const PixelRect snapped =
        SnapToPixels({destination.x, destination.y, destination.w, destination.h});
    const SDL_Rect pixels{snapped.x, snapped.y, snapped.w, snapped.h};
    if (image.resourcePath.empty()) {
        // No picture: the tint fills the rectangle.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        const Color fill = FillFor(image.tint, look);
        SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, fill.a);
        if (at.angle == 0) {
            SDL_RenderFillRect(renderer_, &pixels);
        } else {
            SDL_RenderFillRectF(renderer_, &destination);
        }
        return;
    }
    const LoadedImage& picture = images_.Get(image.resourcePath);
    if (!picture.texture) return;
    const Color tint = picture.missing ? Color{} : TintFor(image.tint, look);
    SDL_SetTextureColorMod(picture.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(picture.texture, tint.a);
    DrawPicture(picture, destination, pixels, at);
    if (const std::uint8_t highlight = HighlightAlpha(tint, look); highlight > 0) {
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_ADD);
        SDL_SetTextureAlphaMod(picture.texture, highlight);
        DrawPicture(picture, destination, pixels, at);
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    }
}

void SceneRenderer::DrawPicture(const LoadedImage& picture, const SDL_FRect& destination,
                                const SDL_Rect& pixels, const Placement& at) {
    if (picture.slice && at.angle == 0 && !at.flipX && !at.flipY) {
        const FloatRect box{destination.x, destination.y, destination.w, destination.h};
        for (const SlicePiece& piece :
             SlicePieces(*picture.slice, static_cast<float>(picture.width),
                         static_cast<float>(picture.height), box, pixelsPerUnit_)) {
            const SDL_Rect source{piece.source.x, piece.source.y, piece.source.w, piece.source.h};
            const SDL_Rect dest{piece.destination.x, piece.destination.y, piece.destination.w,
                                piece.destination.h};
            SDL_RenderCopy(renderer_, picture.texture, &source, &dest);
        }
        return;
    }
    int flip = SDL_FLIP_NONE;
    if (at.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (at.flipY) flip |= SDL_FLIP_VERTICAL;
    if (at.angle == 0) {
        SDL_RenderCopyEx(renderer_, picture.texture, nullptr, &pixels, 0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
        return;
    }
    SDL_RenderCopyExF(renderer_, picture.texture, nullptr, &destination, at.angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void SceneRenderer::DrawLabel(const Element& element, const Text& text, const Placement& at) {
    const ContentFit fit = element.Fit();
    const bool hasBox = at.width > 0 && at.height > 0;
    const LabelBox box{at.centreX, at.centreY, at.width,
                       at.height,  at.angle,   hasBox && !fit.width && !fit.height};
    // A scaled label keeps its text in proportion to its box.
    const Vec2 scale = element.GetWorldScale();
    const float textScale = pixelsPerUnit_ * std::fabs(scale.y);
    labels_.Draw(text, textScale, box);
}

}  // namespace engine
