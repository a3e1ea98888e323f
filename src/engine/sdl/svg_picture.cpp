/*
 * Turns a small text description of a picture into pixels by drawing one element of an SVG
 * document through librsvg and cairo. ParseSvgLayer and FormatSvgLayer read and write the
 * description, and Render takes the parsed layer. Render gets the document from Open, which keeps
 * each outcome, failures included, in documents_. It then maps one grid cell onto an SDL surface,
 * lets cairo draw into that surface's own memory and converts the colours for SDL.
 */
#include "engine/sdl/svg_picture.h"

#include <SDL.h>

#include <sstream>

#include "engine/platform/log.h"
#include "engine/sdl/svg_library.h"

namespace engine {

namespace {

// "key rest of the line" pairs; the value keeps inner blanks (a path may hold them).
std::map<std::string, std::string> ReadLines(std::string_view text) {
    std::map<std::string, std::string> values;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        if (space == std::string::npos) continue;
        // Cuts trailing blanks and the carriage return of a CRLF file. For "element #a" ending in
        // a carriage return, space is 7 and end is 9, so two characters are kept: "#a".
        auto end = line.find_last_not_of(" \r\t");
        // A key that appears twice keeps its last value.
        values[line.substr(0, space)] = line.substr(space + 1, end - space);
    }
    return values;
}

// Cairo draws premultiplied colours; SDL blends straight ones.
void Unpremultiply(SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        // The pitch counts bytes, so the row offset is taken on a byte pointer before the cast to
        // pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            const Uint32 p = row[x];
            const Uint32 a = p >> 24;
            // Alpha 0 would divide by zero, and at 255 both forms are the same.
            if (a == 0 || a == 255) continue;
            const auto straight = [a](Uint32 c) {
                // Adding a / 2 rounds to nearest: c 64 at alpha 128 gives (16320 + 64) / 128 =
                // 128. The cap keeps a channel greater than its alpha from spilling into the
                // neighbouring bits.
                return std::min<Uint32>(255, (c * 255 + a / 2) / a);
            };
            row[x] = a << 24 | straight(p >> 16 & 0xFF) << 16 | straight(p >> 8 & 0xFF) << 8 |
                     straight(p & 0xFF);
        }
    }
}

}  // namespace

std::optional<SvgLayer> ParseSvgLayer(std::string_view text) {
    const auto values = ReadLines(text);
    const auto document = values.find("document");
    const auto element = values.find("element");
    const auto cell = values.find("cell");
    if (document == values.end() || element == values.end() || cell == values.end()) {
        return std::nullopt;
    }
    SvgLayer layer{document->second, element->second};
    std::istringstream numbers(cell->second);
    if (!(numbers >> layer.column >> layer.row >> layer.columns >> layer.rows)) return std::nullopt;
    std::string rest;
    // Anything after the fourth number makes the cell malformed, so "0 3 13 5 7" is refused.
    if (numbers >> rest) return std::nullopt;
    if (const auto stylesheet = values.find("stylesheet"); stylesheet != values.end()) {
        layer.stylesheet = stylesheet->second;
    }
    // Columns and rows count from 0, so "0 3 13 5" is the first column of 13 and the fourth row of
    // 5. Positive counts also matter to Render, which divides by them.
    const bool inGrid = layer.columns > 0 && layer.rows > 0 && layer.column >= 0 &&
                        layer.row >= 0 && layer.column < layer.columns && layer.row < layer.rows;
    if (!inGrid || layer.document.empty() || layer.elementId.empty()) return std::nullopt;
    return layer;
}

std::filesystem::path SvgLayerFileOf(std::filesystem::path picture) {
    return picture.replace_extension(".svglayer");
}

// Each value must stay on one line: ParseSvgLayer reads line by line, so a line break inside a
// stylesheet would cut it short.
std::string FormatSvgLayer(const SvgLayer& layer) {
    std::ostringstream out;
    out << "document " << layer.document.string() << "\n"
        << "element " << layer.elementId << "\n"
        << "cell " << layer.column << " " << layer.row << " " << layer.columns << " " << layer.rows
        << "\n";
    if (!layer.stylesheet.empty()) out << "stylesheet " << layer.stylesheet << "\n";
    return out.str();
}

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

struct SvgRenderer::Document {
    RsvgHandle* handle = nullptr;
    double width = 0;
    double height = 0;

    // Also frees the handle when Open gives up after loading the file. A handle exists only if the
    // library was loaded, so Get is not null here.
    ~Document() {
        if (handle) SvgLibrary::Get()->objectUnref(handle);
    }
};

// Defined here, where Document is complete, because documents_ holds unique_ptrs to it.
SvgRenderer::SvgRenderer() = default;
SvgRenderer::~SvgRenderer() = default;

SvgRenderer::Document* SvgRenderer::Open(const std::filesystem::path& file,
                                         const std::string& stylesheet) {
    const auto key = std::pair(file, stylesheet);
    auto found = documents_.find(key);
    // A stored null is a hit too: a failed document is neither read nor logged again.
    if (found != documents_.end()) return found->second.get();
    const SvgLibrary* svg = SvgLibrary::Get();
    if (!svg) {
        documents_.emplace(key, nullptr);
        return nullptr;
    }
    auto document = std::make_unique<Document>();
    // GLib expects an error pointer to be null before a call that may set it.
    GError* error = nullptr;
    document->handle = svg->handleNewFromFile(file.c_str(), &error);
    if (!document->handle) {
        Log::Error("images: cannot read " + file.string() + ": " +
                   (error ? error->message : "unknown error"));
        if (error) svg->errorFree(error);
        documents_.emplace(key, nullptr);
        return nullptr;
    }
    // The stylesheet changes the handle itself, which is why the same file under another
    // stylesheet gets its own entry.
    if (!stylesheet.empty() &&
        !svg->handleSetStylesheet(document->handle,
                                  reinterpret_cast<const guint8*>(stylesheet.data()),
                                  stylesheet.size(), &error)) {
        Log::Error("images: the stylesheet for " + file.string() +
                   " is not valid CSS: " + (error ? error->message : "unknown error"));
        if (error) svg->errorFree(error);
        documents_.emplace(key, nullptr);
        return nullptr;
    }
    if (!svg->handleGetIntrinsicSizeInPixels(document->handle, &document->width,
                                             &document->height)) {
        // No width and height: the view box is the document's size.
        gboolean hasViewBox = FALSE;
        RsvgRectangle viewBox{};
        svg->handleGetIntrinsicDimensions(document->handle, nullptr, nullptr, nullptr, nullptr,
                                          &hasViewBox, &viewBox);
        // Without a view box the size becomes 0 and the check below refuses the document.
        document->width = hasViewBox ? viewBox.width : 0;
        document->height = hasViewBox ? viewBox.height : 0;
    }
    if (document->width <= 0 || document->height <= 0) {
        Log::Error("images: " + file.string() + " has no size");
        documents_.emplace(key, nullptr);
        return nullptr;
    }
    // The map owns the document and no entry is erased, so the pointer stays good as long as the
    // renderer lives.
    return documents_.emplace(key, std::move(document)).first->second.get();
}

SurfacePtr SvgRenderer::Render(const SvgLayer& layer, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    Document* document = Open(layer.document, layer.stylesheet);
    if (!document) return nullptr;
    const SvgLibrary& svg = *SvgLibrary::Get();  // an open document had it
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    // Cairo blends over what the buffer holds, so it has to start transparent.
    SDL_FillRect(surface.get(), nullptr, 0);
    // ARGB8888 is cairo's ARGB32 (native-endian words); the pitch of 32-bit rows is what cairo
    // wants for the width.
    cairo_surface_t* target =
        svg.imageSurfaceCreateForData(static_cast<unsigned char*>(surface->pixels),
                                      CAIRO_FORMAT_ARGB32, width, height, surface->pitch);
    cairo_t* cr = svg.create(target);
    // A 1300 by 500 document in a 13 by 5 grid has cells of 100 by 100; drawn 200 pixels wide,
    // such a cell is scaled by 2.
    const double cellWidth = document->width / layer.columns;
    const double cellHeight = document->height / layer.rows;
    svg.scale(cr, width / cellWidth, height / cellHeight);
    // Set after the scale, so the shift is in document units: cell "0 3" of that grid moves up by
    // 300, bringing its top-left corner to the surface's origin.
    svg.translate(cr, -layer.column * cellWidth, -layer.row * cellHeight);
    // The whole document is the viewport, so the element keeps its place in it and the surface's
    // edges do the cropping.
    const RsvgRectangle whole{0, 0, document->width, document->height};
    GError* error = nullptr;
    const bool drawn =
        svg.handleRenderLayer(document->handle, cr, layer.elementId.c_str(), &whole, &error);
    svg.destroy(cr);
    // Cairo must finish writing before Unpremultiply reads the pixels directly, and must let go of
    // them before the SDL surface can be freed.
    svg.surfaceFlush(target);
    svg.surfaceDestroy(target);
    if (!drawn) {
        const std::string what = layer.document.string() + " " + layer.elementId;
        // The size is not part of the key, so a missing element asked for at several sizes is
        // logged once.
        if (reported_.insert(what).second) {
            Log::Error("images: cannot draw " + what + ": " +
                       (error ? error->message : "unknown error"));
        }
        if (error) svg.errorFree(error);
        return nullptr;
    }
    Unpremultiply(*surface);
    return surface;
}

}  // namespace engine
