// The game's own work in one frame while the cards are dealt, as the window does it at
// 1280 x 720 (the whole window is the screen): the frame (due steps, tweens, controllers, layout)
// and what the window does to decide what to draw and to build the frame's draw list, without any
// drawing through SDL.
//   BM_DealFrame: one iteration is the whole deal of the first single game, from the first
//     table card's flight to the sorted hand (one frame every 16 ms and one at every due step);
//     the "frame" counter is the time of one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/ads/ads_testing.h"
#include "engine/headless/headless_driver.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs_store.h"
#include "engine/sdl/draw_list.h"
#include "engine/sdl/draw_signature.h"
#include "rules/random_source.h"
#include "screens/screens.h"
#include "settings/player_prefs_utils.h"

namespace vorlin::bench {
namespace {

constexpr engine::Vec2 kViewport{1280, 720};
// The first table card leaves the deck at 2350 ms; the sorted hand is in place at 8050 ms.
constexpr std::int64_t kDealStartMs = 2350;
constexpr std::int64_t kDealEndMs = 8100;
constexpr std::int64_t kFrameMs = 16;

// The window's part of a frame without SDL: whether the screen looks different and, when it
// does, the frame's draw list and how much of it is the same as the last one's.
struct Drawing {
    std::size_t signature = 0;
    engine::DrawList list;
    engine::DrawList drawn;
    std::size_t kept = 0;

    void Prepare(engine::Scene& scene) {
        if (engine::DrawSignature(scene.Root()) == signature) return;
        scene.UpdateLayout();
        std::swap(list, drawn);
        list.Build(scene.Root(),
                   {0, 0, static_cast<int>(kViewport.x), static_cast<int>(kViewport.y)},
                   scene.PixelsPerUnit().y);
        kept = list.CommonPrefix(drawn);
        signature = engine::DrawSignature(scene.Root());
    }
};

// A game screen at the moment its deal begins.
std::unique_ptr<engine::HeadlessDriver> GameAtDealStart(AppServices& services) {
    SharedRandomEngine().seed(1);
    auto driver = std::make_unique<engine::HeadlessDriver>(VORLIN_ASSETS_DIR, kViewport);
    RegisterScreens(driver->GetApp(), services);
    driver->Load("GameScene");
    driver->AdvanceMs(kDealStartMs - driver->NowMs());
    engine::AdsTesting::WaitIdle();
    return driver;
}

// The frames of the deal, at the moments the window would run them; answers their number.
std::int64_t PlayDeal(engine::HeadlessDriver& driver) {
    engine::App& app = driver.GetApp();
    engine::Scene& scene = driver.CurrentScene();
    Drawing drawing;
    std::int64_t frames = 0;
    while (driver.NowMs() < kDealEndMs) {
        const std::int64_t now = driver.NowMs();
        std::int64_t next = now + kFrameMs;
        if (const auto due = app.Current()->GetScheduler().NextDueMs())
            next = std::min(next, std::max(*due, now + 1));
        driver.Clock().Set(next);
        app.Frame();
        drawing.Prepare(scene);
        benchmark::DoNotOptimize(drawing.kept);
        ++frames;
    }
    return frames;
}

void BM_DealFrame(benchmark::State& state) {
    const auto sink = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    AppServices services;
    services.prefs.SetSoundSettings(false);
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto driver = GameAtDealStart(services);
        state.ResumeTiming();
        frames += PlayDeal(*driver);
        state.PauseTiming();
        driver.reset();
        state.ResumeTiming();
    }
    state.counters["frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Log::SetSink(sink);
}
BENCHMARK(BM_DealFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlin::bench
