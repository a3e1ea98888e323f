// What the game screen does to show one move: the board drawn from the match after the user
// discarded a card, and back. The hands, the table, the names, scores and notches are drawn
// whole from the match; the cards already in their places stay.
//   BM_MoveRedraw: one iteration draws the position after the discard and the one before it.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ads/ads_testing.h"
#include "engine/headless/headless_driver.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs_store.h"
#include "game/game_vc.h"
#include "rules/random_source.h"
#include "screens/screens.h"
#include "settings/player_prefs_utils.h"

namespace vorlin::bench {
namespace {

void BM_MoveRedraw(benchmark::State& state) {
    const auto sink = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    SharedRandomEngine().seed(1);
    AppServices services;
    services.prefs.SetSoundSettings(false);
    engine::HeadlessDriver driver(VORLIN_ASSETS_DIR, {1280, 720});
    RegisterScreens(driver.GetApp(), services);
    driver.Load("GameScene");
    GameVC& game = *driver.GetApp().Current()->FindController<GameVC>();
    // The user's first turn of the seed: six cards in the hand, four on the table.
    driver.AdvanceUntil([&] { return game.IsChoosingCardEnabled(); }, 60'000);
    engine::AdsTesting::WaitIdle();
    const Match before = game.GetMatch();
    Match after = before;
    after.Discard(Position::bottom, before.GetPlayers().bottom.cards.front());
    engine::Scene& scene = driver.CurrentScene();
    for (auto _ : state) {
        game.ReplaceMatch(after);
        scene.UpdateLayout();
        game.ReplaceMatch(before);
        scene.UpdateLayout();
        scene.CollectGarbage();
    }
    engine::Log::SetSink(sink);
}
BENCHMARK(BM_MoveRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorlin::bench
