// The computer's choice of a taking move in the regular game, where every card of the hand is
// rated (the reverse game stops at the first card that takes nothing). Each family runs a six-card
// hand against a table of N cards, N = 4, 10, 20, 30, 40:
//   BM_BestMove/N, BM_BestMoveBaseline/N: the hardest table we could construct for the recursive
//     search (GetHardDeal in bench_deals.cpp): many candidates and, up to 30 cards, no group.
//   BM_BestMoveDealt/N, BM_BestMoveBaselineDealt/N: 16 seeded shuffled decks, one deal per
//     iteration: the tables of a real game.
// The Baseline families make the same choice with the plain recursive group search
// (baseline_taking.cpp); every benchmark first checks that both choose the same move.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "ai/computer_move.h"
#include "baseline_taking.h"
#include "bench_deals.h"

namespace vorlin::bench {
namespace {

using Chooser = std::optional<ComputerMoveOption> (*)(const Cards&, const Cards&, GameType);

constexpr int kDealsPerSize = 16;

const std::vector<Deal>& DealtTables(int tableSize) {
    static std::map<int, std::vector<Deal>> cache;
    auto [entry, added] = cache.try_emplace(tableSize);
    if (added) entry->second = GetDealtTables(tableSize, kDealsPerSize);
    return entry->second;
}

bool SameChoice(const std::optional<ComputerMoveOption>& a,
                const std::optional<ComputerMoveOption>& b) {
    if (!a || !b) return a.has_value() == b.has_value();
    return a->cards == b->cards && a->points == b->points &&
           a->computerCardIndex == b->computerCardIndex;
}

void Run(benchmark::State& state, const std::vector<Deal>& deals, Chooser choose) {
    for (const Deal& deal : deals) {
        if (!SameChoice(
                GetBestComputerMoveForTaking(deal.hand, deal.table, GameType::regular),
                baseline::GetBestComputerMoveForTaking(deal.hand, deal.table, GameType::regular))) {
            state.SkipWithError("the baseline chooses another move");
            return;
        }
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const Deal& deal = deals[next++ % deals.size()];
        benchmark::DoNotOptimize(choose(deal.hand, deal.table, GameType::regular));
    }
}

void BM_BestMove(benchmark::State& state) {
    Run(state, {GetHardDeal(static_cast<int>(state.range(0)))}, &GetBestComputerMoveForTaking);
}

void BM_BestMoveBaseline(benchmark::State& state) {
    Run(state, {GetHardDeal(static_cast<int>(state.range(0)))},
        &baseline::GetBestComputerMoveForTaking);
}

void BM_BestMoveDealt(benchmark::State& state) {
    Run(state, DealtTables(static_cast<int>(state.range(0))), &GetBestComputerMoveForTaking);
}

void BM_BestMoveBaselineDealt(benchmark::State& state) {
    Run(state, DealtTables(static_cast<int>(state.range(0))),
        &baseline::GetBestComputerMoveForTaking);
}

void TableSizes(benchmark::internal::Benchmark* benchmark) {
    for (int size : {4, 10, 20, 30, 40}) benchmark->Arg(size);
    benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_BestMove)->Apply(TableSizes);
BENCHMARK(BM_BestMoveBaseline)->Apply(TableSizes);
BENCHMARK(BM_BestMoveDealt)->Apply(TableSizes);
BENCHMARK(BM_BestMoveBaselineDealt)->Apply(TableSizes);

}  // namespace
}  // namespace vorlin::bench
