// The strong computer's decision on the positions of real games: whole games of the normal
// computer against itself are played on the rules, and every position of them is asked of the
// strong player once (the same positions each run). Besides the mean time per decision it
// reports the 99th percentile and the slowest decision, which must stay under 20 ms, by the wall
// clock and by the thread's CPU time:
//   BM_StrongMove/0 the regular game, BM_StrongMove/1 the reverse game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ctime>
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
            views.push_back(MakePlayerView(match, *match.GetPlayerOnMoveTurn()));
        });
    }
    return views;
}

// The time the deciding thread spent on the CPU: on a shared machine the wall clock also counts
// the waits for a core.
double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Percentile(std::vector<double>& values, int percent) {
    std::sort(values.begin(), values.end());
    const std::size_t at = values.size() * static_cast<std::size_t>(percent) / 100;
    return values[std::min(values.size() - 1, at)];
}

void BM_StrongMove(benchmark::State& state) {
    const auto variant = static_cast<GameType>(state.range(0));
    const std::vector<PlayerView> views = Positions(variant);
    std::vector<double> wall;
    std::vector<double> cpu;
    std::size_t next = 0;
    for (auto _ : state) {
        // A stride through all the games rather than the start of the first one.
        const PlayerView& view = views[(next * 7919) % views.size()];
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMilliseconds();
        benchmark::DoNotOptimize(ChooseStrongMove(view, next));
        cpu.push_back(ThreadCpuMilliseconds() - cpuStart);
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        ++next;
    }
    if (wall.empty()) return;
    state.counters["positions"] = static_cast<double>(views.size());
    state.counters["p99_ms"] = Percentile(wall, 99);
    state.counters["max_ms"] = wall.back();
    state.counters["cpu_p99_ms"] = Percentile(cpu, 99);
    state.counters["cpu_max_ms"] = cpu.back();
}

BENCHMARK(BM_StrongMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace vorlin::bench
