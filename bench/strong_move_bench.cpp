// The strong computer's decision on the positions of real games: whole games of the normal
// computer against itself are played on the rules, and every position of them is asked of the
// strong player once (the same positions each run). Besides the mean time per decision it
// reports the 99th percentile and the slowest decision, which must stay under 20 ms:
//   BM_StrongMove/0 the regular game, BM_StrongMove/1 the reverse game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include "ai/player_view.h"
#include "ai/strong_player.h"
#include "ai/whole_game.h"

namespace vorlin::bench {
namespace {

constexpr int kGames = 6;

std::vector<PlayerView> Positions(GameType variant) {
    std::vector<PlayerView> views;
    RandomEngine random(2024);
    for (int game = 0; game < kGames; ++game) {
        const Position first = game % 2 == 0 ? Position::top : Position::bottom;
        PlayWholeGame(variant, {}, first, random, [&views](const Match& match) {
            views.push_back(MakePlayerView(match, *match.playerOnMoveTurn));
        });
    }
    return views;
}

void BM_StrongMove(benchmark::State& state) {
    const auto variant = static_cast<GameType>(state.range(0));
    const std::vector<PlayerView> views = Positions(variant);
    std::vector<double> milliseconds;
    milliseconds.reserve(views.size());
    std::size_t next = 0;
    for (auto _ : state) {
        // A stride through all the games rather than the start of the first one.
        const PlayerView& view = views[(next * 7919) % views.size()];
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ChooseStrongMove(view, next));
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        ++next;
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    if (milliseconds.empty()) return;
    const std::size_t p99 = std::min(milliseconds.size() - 1, milliseconds.size() * 99 / 100);
    state.counters["positions"] = static_cast<double>(views.size());
    state.counters["p99_ms"] = milliseconds[p99];
    state.counters["max_ms"] = milliseconds.back();
}

BENCHMARK(BM_StrongMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace vorlin::bench
