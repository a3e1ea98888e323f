/*
 * Loads librsvg at run time and gathers the functions needed into a table of pointers, so the
 * program starts without the library and only loses SVG pictures. Get loads on its first call and
 * keeps the outcome, failure included. The table is all or nothing: one missing function discards
 * it.
 */
#include "engine/sdl/svg_library.h"

#include <dlfcn.h>

#include <optional>
#include <string>

#include "engine/platform/log.h"

namespace engine {

namespace {

constexpr const char* kLibrary = "librsvg-2.so.2";

// The pointer type is deduced from the table's field. The cast checks nothing, so that field's
// signature must match the library's function exactly.
template <class Function>
bool Find(void* library, const char* name, Function& into) {
    // dlsym answers void*; a function's address is what was stored there.
    into = reinterpret_cast<Function>(dlsym(library, name));
    if (into) return true;
    Log::Error(std::string("images: ") + kLibrary + " lacks " + name + "; SVG pictures are off");
    return false;
}

std::optional<SvgLibrary> Load() {
    // The library's symbols stay its own; it is never unloaded.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror may answer null, which must not be appended to a string.
        const char* why = dlerror();
        Log::Error(std::string("images: cannot load ") + kLibrary + " (" + (why ? why : "") +
                   "); SVG pictures are off");
        return std::nullopt;
    }
    SvgLibrary calls{};
    // The chain stops at the first missing function, so one error is logged. The cairo and GLib
    // names are found through the same handle because dlsym also searches the library's
    // dependencies.
    const bool all =
        Find(library, "rsvg_handle_new_from_file", calls.handleNewFromFile) &&
        Find(library, "rsvg_handle_set_stylesheet", calls.handleSetStylesheet) &&
        Find(library, "rsvg_handle_get_intrinsic_size_in_pixels",
             calls.handleGetIntrinsicSizeInPixels) &&
        Find(library, "rsvg_handle_get_intrinsic_dimensions", calls.handleGetIntrinsicDimensions) &&
        Find(library, "rsvg_handle_render_layer", calls.handleRenderLayer) &&
        Find(library, "g_object_unref", calls.objectUnref) &&
        Find(library, "g_error_free", calls.errorFree) &&
        Find(library, "cairo_image_surface_create_for_data", calls.imageSurfaceCreateForData) &&
        Find(library, "cairo_create", calls.create) && Find(library, "cairo_scale", calls.scale) &&
        Find(library, "cairo_translate", calls.translate) &&
        Find(library, "cairo_destroy", calls.destroy) &&
        Find(library, "cairo_surface_flush", calls.surfaceFlush) &&
        Find(library, "cairo_surface_destroy", calls.surfaceDestroy);
    if (!all) return std::nullopt;
    return calls;
}

}  // namespace

const SvgLibrary* SvgLibrary::Get() {
    // A local static is initialised once, even when threads race to it; a failed load is not tried
    // again.
    static const std::optional<SvgLibrary> loaded = Load();
    // The pointer leads into the static, so callers share it and do not free it.
    return loaded ? &*loaded : nullptr;
}

}  // namespace engine
