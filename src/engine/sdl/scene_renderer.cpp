/*
 * Draws a scene by building a list of draw calls and running them through SDL in order. With a
 * software renderer it also keeps a texture of the leading calls that did not change since the
 * last frame, so a frame copies that texture and runs only the calls after it. Draw chooses
 * between this and a full redraw, and both go through Run. The clip rectangle is remembered
 * between calls, so code that changes the clip or the render target must clear clipKnown_.
 */
#include "engine/sdl/scene_renderer.h"

#include <cmath>

#include <SDL.h>

#include <utility>

#include "engine/sdl/pixel_snap.h"

namespace engine {

namespace {

// What the software renderer draws into: the window's own pixels. A picture of the same format
// takes the same drawing calls to the same pixels.
std::uint32_t WindowPixelFormat(SDL_Renderer* renderer) {
    // An unknown format makes PrepareKeptPicture fail, and the frame is then drawn whole.
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) return SDL_PIXELFORMAT_UNKNOWN;
    return surface->format->format;
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    // Keeping a picture needs a renderer that can draw into a texture, so being a software
    // renderer is not enough.
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
           (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, ImageCache& images, LabelRenderer& labels)
    : renderer_(renderer),
      images_(images),
      labels_(labels),
      keepsPicture_(IsSoftware(renderer) && SDL_RenderGetWindow(renderer) != nullptr) {}

SceneRenderer::~SceneRenderer() {
    // The texture belongs to the renderer, so this object must be destroyed before the renderer
    // is.
    if (keptPicture_) SDL_DestroyTexture(keptPicture_);
}

void SceneRenderer::Draw(Scene& scene, PixelRect viewport) {
    pixelsPerUnit_ = scene.PixelsPerUnit().y;
    scene.UpdateLayout();
    // Last frame's list moves to drawn_ before the new one is built, so that the two can be
    // compared.
    std::swap(list_, drawn_);
    list_.Build(scene.Root(), viewport, pixelsPerUnit_);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (keepsPicture_ && PrepareKeptPicture(width, height)) {
        DrawOverKeptPicture(width, height);
    } else {
        kept_ = 0;
        DrawWhole();
    }
    // Labels inside the kept picture are not drawn again, so their textures may be dropped while
    // their pixels still show; they are needed only when the kept picture starts again.
    labels_.EndFrame();
}

void SceneRenderer::Clear() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipKnown_ = false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SceneRenderer::DrawWhole() {
    Clear();
    Run(0, list_.Size());
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SceneRenderer::PrepareKeptPicture(int width, int height) {
    if (keptPicture_ && width == keptWidth_ && height == keptHeight_) return true;
    if (keptPicture_) SDL_DestroyTexture(keptPicture_);
    keptPicture_ = nullptr;
    // A new texture holds nothing usable, so the next pass must clear it and start from the first
    // call.
    keptValid_ = false;
    const std::uint32_t format = WindowPixelFormat(renderer_);
    if (format == SDL_PIXELFORMAT_UNKNOWN || width <= 0 || height <= 0) return false;
    keptPicture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!keptPicture_) return false;
    // The copy to the window replaces pixels instead of blending with what was there.
    SDL_SetTextureBlendMode(keptPicture_, SDL_BLENDMODE_NONE);
    keptWidth_ = width;
    keptHeight_ = height;
    return true;
}

void SceneRenderer::DrawOverKeptPicture(int width, int height) {
    // The kept picture holds the first kept_ calls of the last frame. The calls up to the first
    // that changed are added to it; when one of those it holds changed, it starts again.
    const std::size_t same = keptValid_ ? list_.CommonPrefix(drawn_) : 0;
    SDL_SetRenderTarget(renderer_, keptPicture_);
    // With 40 calls kept and 55 unchanged, calls 40 to 54 are added and 55 are kept. With only 30
    // unchanged, the texture is cleared and calls 0 to 29 are drawn again, because a drawn call
    // cannot be taken back out. On a first frame nothing is kept and every call goes to the
    // window.
    if (!keptValid_ || same < kept_) {
        Clear();
        kept_ = 0;
    }
    // The remembered clip was set for the other render target and says nothing about this one.
    clipKnown_ = false;
    Run(kept_, same);
    kept_ = same;
    keptValid_ = true;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);

    SDL_RenderSetClipRect(renderer_, nullptr);
    clipKnown_ = false;
    const SDL_Rect whole{0, 0, width, height};
    SDL_RenderCopy(renderer_, keptPicture_, &whole, &whole);
    // The remaining calls go over the copy in list order, which keeps the stacking the same as in
    // a full redraw.
    Run(kept_, list_.Size());
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneRenderer::Run(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const DrawItem& item = list_[i];
        // The clip is set only when it differs from the last one, since neighbouring items often
        // share it.
        if (!clipKnown_ || !(item.clip == clip_)) {
            const SDL_Rect rect{item.clip.x, item.clip.y, item.clip.w, item.clip.h};
            SDL_RenderSetClipRect(renderer_, &rect);
            clip_ = item.clip;
            clipKnown_ = true;
        }
        switch (item.kind) {
            case DrawItem::Kind::fill:
                DrawFill(item);
                break;
            case DrawItem::Kind::picture:
                DrawPicture(item);
                break;
            case DrawItem::Kind::label:
                labels_.Draw(item.text, item.textScale, item.box);
                break;
        }
    }
}

namespace {
// Upright rectangles are drawn between rounded edges, so that neighbours meet without a seam.
SDL_Rect SnappedPixels(const DrawItem& item) {
    const PixelRect snapped = SnapToPixels({item.x, item.y, item.width, item.height});
    return {snapped.x, snapped.y, snapped.w, snapped.h};
}
}  // namespace

void SceneRenderer::DrawFill(const DrawItem& item) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, item.tint.r, item.tint.g, item.tint.b, item.tint.a);
    if (item.angle == 0) {
        const SDL_Rect pixels = SnappedPixels(item);
        SDL_RenderFillRect(renderer_, &pixels);
        return;
    }
    const SDL_FRect destination{item.x, item.y, item.width, item.height};
    SDL_RenderFillRectF(renderer_, &destination);
}

void SceneRenderer::DrawPicture(const DrawItem& item) {
    // At the size it is drawn: a picture drawn from vectors is rendered for it.
    const LoadedImage& picture =
        images_.Get(item.resourcePath, static_cast<int>(std::ceil(item.width)),
                    static_cast<int>(std::ceil(item.height)));
    if (!picture.texture) return;
    // A missing picture ignores the item's tint and, below, its highlight.
    const Color tint = picture.missing ? Color{} : item.tint;
    // Colour and alpha stay on the texture after the call, so they are set for each draw.
    SDL_SetTextureColorMod(picture.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(picture.texture, tint.a);
    CopyPicture(picture, item);
    if (item.highlight > 0 && !picture.missing) {
        // A second copy is added over the first to brighten it, with the highlight as its
        // strength. The blend mode must be put back because the next draw does not set it, whereas
        // it does set the alpha.
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_ADD);
        SDL_SetTextureAlphaMod(picture.texture, item.highlight);
        CopyPicture(picture, item);
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    }
}

void SceneRenderer::CopyPicture(const LoadedImage& picture, const DrawItem& item) {
    // Nine pieces are drawn only for upright, unflipped items; a sliced picture that is turned or
    // mirrored is stretched as a whole.
    if (picture.slice && item.angle == 0 && !item.flipX && !item.flipY) {
        const FloatRect box{item.x, item.y, item.width, item.height};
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
    if (item.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (item.flipY) flip |= SDL_FLIP_VERTICAL;
    if (item.angle == 0) {
        const SDL_Rect pixels = SnappedPixels(item);
        // The cast is needed because both flips together have no enumerator of their own.
        SDL_RenderCopyEx(renderer_, picture.texture, nullptr, &pixels, 0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
        return;
    }
    const SDL_FRect destination{item.x, item.y, item.width, item.height};
    // With no centre given, SDL turns the picture clockwise, in degrees, about the middle of the
    // destination.
    SDL_RenderCopyExF(renderer_, picture.texture, nullptr, &destination, item.angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

}  // namespace engine
