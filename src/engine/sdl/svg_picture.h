#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

// A picture cut from an SVG document: one element drawn alone ("#spade_1"), framed by one cell
// of a grid laid over the whole document. Card decks keep their cards in rows and columns, and
// an element's own bounds are no good frame: a card's figure may reach outside its card.
struct SvgLayer {
    std::filesystem::path document;
    std::string elementId;
    int column = 0;
    int row = 0;
    int columns = 1;
    int rows = 1;
    // CSS laid over the document's own (a deck's colours changed, say); may be empty.
    std::string stylesheet{};

    friend bool operator==(const SvgLayer&, const SvgLayer&) = default;
};

// A picture's ".svglayer" file, one "key value" line each:
//   document /usr/share/cards/deck.svgz
//   element #spade_1
//   cell 0 3 13 5          (column row columns rows)
//   stylesheet [id="x"] { fill: #123456 !important }     (optional, one line)
// Absent when a line is missing or malformed.
std::optional<SvgLayer> ParseSvgLayer(std::string_view text);
std::string FormatSvgLayer(const SvgLayer& layer);
// Where the layer file of a picture stored at `picture` (its PNG) lies: beside it, by its name.
std::filesystem::path SvgLayerFileOf(std::filesystem::path picture);

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Renders layers of SVG documents with librsvg at any pixel size; each document is read once
// and kept. A document that cannot be read, or an element it lacks, is logged once.
class SvgRenderer {
  public:
    SvgRenderer();
    ~SvgRenderer();
    SvgRenderer(const SvgRenderer&) = delete;
    SvgRenderer& operator=(const SvgRenderer&) = delete;

    // The layer's cell drawn into width × height pixels (ARGB8888, straight alpha, transparent
    // where the element does not reach); null when it cannot be drawn.
    SurfacePtr Render(const SvgLayer& layer, int width, int height);

  private:
    struct Document;
    Document* Open(const std::filesystem::path& file, const std::string& stylesheet);

    // By file and stylesheet.
    std::map<std::pair<std::filesystem::path, std::string>, std::unique_ptr<Document>> documents_;
    std::set<std::string> reported_;
};

}  // namespace engine
