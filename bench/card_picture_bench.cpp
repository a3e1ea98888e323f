// Drawing a card from the SVG deck, as the window does the first time a card is shown at a size
// (a new window size, a card scaled in flight): BM_SvgCard/H renders the king of clubs, a busy
// figure, H pixels high. BM_SvgDeckOpen reads the deck's document, once per run of the game.
// Skipped without the deck (make-assets wrote no ".svglayer" files).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/sdl/svg_picture.h"

namespace vorlin::bench {
namespace {

std::optional<engine::SvgLayer> KingOfClubs() {
    std::ifstream in(std::filesystem::path(VORLIN_GENERATED_ASSETS_DIR) / "Images" / "Deck" /
                     "king_clubs.svglayer");
    if (!in) return std::nullopt;
    return engine::ParseSvgLayer(std::string(std::istreambuf_iterator<char>(in), {}));
}

void BM_SvgCard(benchmark::State& state) {
    const auto layer = KingOfClubs();
    if (!layer) return state.SkipWithError("no SVG deck installed");
    engine::SvgRenderer svg;
    const int height = static_cast<int>(state.range(0));
    const int width = height * 7 / 10;
    if (!svg.Render(*layer, width, height)) return state.SkipWithError("the card did not draw");
    for (auto _ : state) benchmark::DoNotOptimize(svg.Render(*layer, width, height));
}
BENCHMARK(BM_SvgCard)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_SvgDeckOpen(benchmark::State& state) {
    const auto layer = KingOfClubs();
    if (!layer) return state.SkipWithError("no SVG deck installed");
    for (auto _ : state) {
        engine::SvgRenderer svg;
        benchmark::DoNotOptimize(svg.Render(*layer, 7, 10));
    }
}
BENCHMARK(BM_SvgDeckOpen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlin::bench
