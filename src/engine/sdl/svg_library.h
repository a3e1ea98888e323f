#pragma once

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace engine {

// librsvg and the cairo and GLib calls that go with it, loaded when the first SVG picture is
// drawn instead of with the program: the start, and with it the first frame, then loads twenty
// libraries fewer. The library's own dependencies (cairo, GLib) come with it.
struct SvgLibrary {
    decltype(&rsvg_handle_new_from_file) handleNewFromFile;
    decltype(&rsvg_handle_set_stylesheet) handleSetStylesheet;
    decltype(&rsvg_handle_get_intrinsic_size_in_pixels) handleGetIntrinsicSizeInPixels;
    decltype(&rsvg_handle_get_intrinsic_dimensions) handleGetIntrinsicDimensions;
    decltype(&rsvg_handle_render_layer) handleRenderLayer;
    decltype(&g_object_unref) objectUnref;
    decltype(&g_error_free) errorFree;
    decltype(&cairo_image_surface_create_for_data) imageSurfaceCreateForData;
    decltype(&cairo_create) create;
    decltype(&cairo_scale) scale;
    decltype(&cairo_translate) translate;
    decltype(&cairo_destroy) destroy;
    decltype(&cairo_surface_flush) surfaceFlush;
    decltype(&cairo_surface_destroy) surfaceDestroy;

    // Loaded at the first call, from any thread; null when the library or one of its calls is
    // missing (logged once): the pictures' PNGs are drawn then.
    static const SvgLibrary* Get();
};

}  // namespace engine
