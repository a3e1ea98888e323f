/*
 * Turns window events into pointer work for the current scene and draws that scene. Sync brings
 * the viewport, the app's size and the text measure up to date, so it runs before positions are
 * converted or anything is drawn. Handle converts a position at once but queues the pointer call,
 * which looks up the scene only when it runs. Draw records a signature of what it drew, and
 * LooksChanged compares the scene with it. TouchElement and PressElement queue the same pointer
 * calls and run a frame themselves to get an answer.
 */
#include "engine/sdl/sdl_frontend.h"

#include <SDL.h>

#include "engine/platform/platform.h"
#include "engine/sdl/draw_signature.h"
#include "engine/sdl/touch_script.h"

namespace engine {

// Members are built in the order the class declares them: fonts_ before labels_, and images_ and
// labels_ before renderer_, which is given both. Reordering the declarations would hand out
// objects that are not built yet.
SdlFrontend::SdlFrontend(App& app, SdlWindow& window, ResourceLocator resources)
    : app_(app),
      window_(window),
      images_(window.Renderer(), std::move(resources)),
      labels_(window.Renderer(), fonts_),
      renderer_(window.Renderer(), images_, labels_) {
    Platform::SetSendToBackgroundHook([this] { window_.Minimize(); });
}

SdlFrontend::~SdlFrontend() {
    // The hook captured this object, so it is replaced by an empty one before the window reference
    // and the rest go away.
    Platform::SetSendToBackgroundHook({});
}

Scene* SdlFrontend::CurrentScene() {
    Screen* screen = app_.Current();
    return screen ? &screen->GetScene() : nullptr;
}

void SdlFrontend::InstallTextMeasure(Scene& scene) {
    // The pixel scale is read at each measurement, not captured, so a later change of scale is
    // followed.
    scene.SetTextMeasure([this, &scene](const Text& text, float width) {
        return labels_.Measure(text, width, scene.PixelsPerUnit().y);
    });
    // Sync compares this token with the current root's to tell a new scene from the one already
    // measured. It is held weakly, so it keeps nothing alive.
    measuredScene_ = scene.Root().AliveToken();
}

void SdlFrontend::Sync() {
    const PixelRect viewport = window_.Viewport();
    const bool resized = !(viewport == viewport_);
    if (resized) {
        viewport_ = viewport;
        app_.SetScreenSize({static_cast<float>(viewport.w), static_cast<float>(viewport.h)});
    }
    Scene* scene = CurrentScene();
    if (!scene) return;
    // A new screen, or new pixel sizes: fitted labels are measured again with the real font.
    if (resized || measuredScene_.expired() ||
        measuredScene_.lock() != scene->Root().AliveToken().lock()) {
        InstallTextMeasure(*scene);
    }
    pointer_.RefreshHover(*scene);
}

Vec2 SdlFrontend::ToScreen(Vec2 points) const {
    return DrawableToScreen(viewport_, window_.PointsToDrawable(points));
}

// SDL gives finger positions as fractions of the window, so they are scaled by the drawable size
// without passing through window points: x = 0.25 on a drawable 800 pixels wide is pixel 200.
Vec2 SdlFrontend::FingerToScreen(float x, float y) const {
    const PixelRect drawable = window_.Drawable();
    return DrawableToScreen(
        viewport_, {x * static_cast<float>(drawable.w), y * static_cast<float>(drawable.h)});
}

void SdlFrontend::Pointer(PointerAction action, Vec2 screen) {
    // Input runs as work of the next frame, as the game expects: a touch that loads another
    // screen then does so when that frame ends, not under its own handler.
    app_.MainThread().Post([this, action, screen] {
        // The screen may have been replaced between posting and running, so the scene is looked up
        // here and not captured.
        Scene* scene = CurrentScene();
        if (!scene) return;
        switch (action) {
            case PointerAction::down:
                pointer_.Down(*scene, screen);
                break;
            case PointerAction::move:
                pointer_.Move(*scene, screen);
                break;
            case PointerAction::up:
                pointer_.Up(*scene, screen);
                break;
            case PointerAction::mouseUp:
                // The mouse is still over what it released: that looks hovered again.
                pointer_.Up(*scene, screen);
                pointer_.Hover(*scene, screen);
                break;
            case PointerAction::hover:
                pointer_.Hover(*scene, screen);
                break;
        }
    });
}

bool SdlFrontend::Handle(const SDL_Event& event) {
    // The conversions below use viewport_, which must match the window's present size first.
    Sync();
    const auto mouse = [this](Sint32 x, Sint32 y) {
        return ToScreen({static_cast<float>(x), static_cast<float>(y)});
    };
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Queued like the pointer calls, so that it does not overtake a press still
                // waiting for its frame.
                app_.MainThread().Post([this] { pointer_.Cancel(); });
            }
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                app_.MainThread().Post([this] { pointer_.Leave(); });
            }
            return event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                   event.window.event == SDL_WINDOWEVENT_RESTORED ||
                   event.window.event == SDL_WINDOWEVENT_SHOWN;
        case SDL_KEYDOWN:
            // A held key repeats its key-down event; the back key must count once per press.
            if (event.key.repeat) return false;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                Platform::NotifyBackKey();
                return true;
            }
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes out of touches carry this id. The finger cases below
            // handle the touch itself, so taking both would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            Pointer(
                event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::down : PointerAction::mouseUp,
                mouse(event.button.x, event.button.y));
            return true;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            // A mouse that holds nothing only hovers: a frame draws only when a look changed.
            const bool holds = (event.motion.state & SDL_BUTTON_LMASK) != 0;
            Pointer(holds ? PointerAction::move : PointerAction::hover,
                    mouse(event.motion.x, event.motion.y));
            return holds;
        }
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            // The wheel event's x and y are scroll amounts, so the pointer's position has to be
            // asked for separately.
            SDL_GetMouseState(&x, &y);
            // Smooth wheels and touchpads report fractions of a notch in preciseY; when it is
            // zero, the whole notches are used.
            const float notches = event.wheel.preciseY != 0 ? event.wheel.preciseY
                                                            : static_cast<float>(event.wheel.y);
            // A flipped wheel reports its amounts with the opposite sign: y = 1 flipped becomes -1
            // here.
            const float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            const Vec2 at = mouse(x, y);
            app_.MainThread().Post([this, at, turned = notches * direction] {
                if (Scene* scene = CurrentScene()) pointer_.Wheel(*scene, at, turned);
            });
            return true;
        }
        case SDL_FINGERDOWN:
            // The first finger down acts as the pointer until it lifts, and others are ignored
            // meanwhile. A second finger still down after that stays ignored until it is pressed
            // anew, as its id does not match the -1 stored then.
            if (finger_ >= 0) return false;
            finger_ = static_cast<long long>(event.tfinger.fingerId);
            Pointer(PointerAction::down, FingerToScreen(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (static_cast<long long>(event.tfinger.fingerId) != finger_) return false;
            if (event.type == SDL_FINGERUP) finger_ = -1;
            Pointer(event.type == SDL_FINGERUP ? PointerAction::up : PointerAction::move,
                    FingerToScreen(event.tfinger.x, event.tfinger.y));
            return true;
        default:
            return false;
    }
}

void SdlFrontend::Draw() {
    Sync();
    Scene* scene = CurrentScene();
    // Without a screen the window is cleared to black; the preload and the last signature stay as
    // they are for the next scene drawn.
    if (!scene) {
        SDL_SetRenderDrawColor(window_.Renderer(), 0, 0, 0, 255);
        SDL_RenderClear(window_.Renderer());
        return;
    }
    renderer_.Draw(*scene, viewport_);
    images_.DropPreload();
    // Taken after drawing, so that LooksChanged measures against what this frame showed.
    lastSignature_ = DrawSignature(scene->Root());
}

void SdlFrontend::UsePreloadedPictures(std::unique_ptr<PicturePreload> preload) {
    images_.SetPreload(std::move(preload));
}

bool SdlFrontend::LooksChanged() {
    Scene* scene = CurrentScene();
    return scene && DrawSignature(scene->Root()) != lastSignature_;
}

bool SdlFrontend::TouchElement(std::string_view path) {
    Sync();
    Scene* scene = CurrentScene();
    Element* element = scene ? ResolveElementPath(scene->Root(), path) : nullptr;
    if (!element || !element->IsActiveInHierarchy()) return false;
    const Vec2 at = element->GetScreenPosition();
    bool clicked = false;
    // The local clicked is captured by reference, so the work has to run before this function
    // returns; the call to Frame below sees to that. Press and release share one task, so no frame
    // comes between them.
    app_.MainThread().Post([this, at, &clicked] {
        if (Scene* current = CurrentScene()) {
            pointer_.Down(*current, at);
            clicked = pointer_.Up(*current, at);
        }
    });
    app_.Frame();
    return clicked;
}

bool SdlFrontend::PressElement(std::string_view path) {
    Sync();
    Scene* scene = CurrentScene();
    Element* element = scene ? ResolveElementPath(scene->Root(), path) : nullptr;
    if (!element || !element->IsActiveInHierarchy()) return false;
    const Vec2 at = element->GetScreenPosition();
    bool pressed = false;
    app_.MainThread().Post([this, at, &pressed] {
        if (Scene* current = CurrentScene()) {
            pointer_.Down(*current, at);
            // This tells whether something at the point takes hits, not whether it is the named
            // element. No release follows, so the pointer stays down after the frame.
            pressed = current->HitTest(at) != nullptr;
        }
    });
    app_.Frame();
    return pressed;
}

std::optional<Vec2> SdlFrontend::ElementCentreInPoints(std::string_view path) {
    Sync();
    Scene* scene = CurrentScene();
    Element* element = scene ? ResolveElementPath(scene->Root(), path) : nullptr;
    if (!element || !element->IsActiveInHierarchy()) return std::nullopt;
    // The reverse of the path a mouse event takes: screen to drawable pixels, then to window
    // points. A mouse event synthesised there converts back to the element's centre.
    return window_.DrawableToPoints(ScreenToDrawable(viewport_, element->GetScreenPosition()));
}

}  // namespace engine
