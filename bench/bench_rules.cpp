// Rules-engine throughput: scoring, tenpai and first-fit completeness, one
// fresh LogicalHand per iteration over a fixed set of generated hands.
// Hands are generated once, outside every timed loop; each iteration takes the
// next hand of the set (wrapping), so all shapes are mixed in every run.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/hand_gen.hpp"

namespace {

using riichi::GeneratedHand;
using riichi::LogicalHand;
using riichi::TileList;

// Fixed so figures from different runs and machines describe the same hands.
constexpr uint64_t kHandSeed = 20240611;
constexpr uint64_t kOneOffSeed = 20240612;
constexpr size_t kHandCount = 10000;

const std::vector<GeneratedHand>& completeHands() {
    static const std::vector<GeneratedHand> hands = riichi::generateHands(kHandSeed, kHandCount);
    return hands;
}

const std::vector<GeneratedHand>& oneOffHands() {
    static const std::vector<GeneratedHand> hands =
        riichi::oneOffHands(completeHands(), kOneOffSeed);
    return hands;
}

enum class HandSet { complete, one_off };

const std::vector<GeneratedHand>& handsOf(HandSet set) {
    return set == HandSet::complete ? completeHands() : oneOffHands();
}

/// The cost of setting up a fresh hand alone, to read the other figures against.
void BM_BuildHand(benchmark::State& state) {
    const auto& hands = completeHands();
    TileList doras;
    TileList uras;
    size_t i = 0;
    for (auto _ : state) {
        LogicalHand h = hands[i].build(doras, uras);
        benchmark::DoNotOptimize(h);
        if (++i == hands.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildHand);

/// The whole win: every reading, yakuman, yaku, han, fu and points.
void BM_FullScoring(benchmark::State& state) {
    const auto& hands = completeHands();
    TileList doras;
    TileList uras;
    size_t i = 0;
    int64_t complete = 0;
    for (auto _ : state) {
        LogicalHand h = hands[i].build(doras, uras);
        complete += h.scoreBestReading() ? 1 : 0;
        benchmark::DoNotOptimize(h.basic_points);
        if (++i == hands.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    // Share of hands the engine found complete; every generated hand is, so below 1 is a fault.
    state.counters["complete"] =
        benchmark::Counter(static_cast<double>(complete), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FullScoring);

/// Waits and removals of a fourteen-tile hand (melds counted as three).
void BM_CheckFourteenTenpai(benchmark::State& state, HandSet set) {
    const auto& hands = handsOf(set);
    TileList doras;
    TileList uras;
    size_t i = 0;
    int64_t tenpai = 0;
    for (auto _ : state) {
        LogicalHand h = hands[i].build(doras, uras);
        tenpai += h.checkFourteenTenpai() ? 1 : 0;
        benchmark::DoNotOptimize(h.waits);
        if (++i == hands.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["tenpai"] =
        benchmark::Counter(static_cast<double>(tenpai), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_CheckFourteenTenpai, complete, HandSet::complete);
BENCHMARK_CAPTURE(BM_CheckFourteenTenpai, one_off, HandSet::one_off);

/// The first-fit completeness search alone.
void BM_CheckValid(benchmark::State& state, HandSet set) {
    const auto& hands = handsOf(set);
    TileList doras;
    TileList uras;
    size_t i = 0;
    int64_t complete = 0;
    for (auto _ : state) {
        LogicalHand h = hands[i].build(doras, uras);
        complete += h.checkValid() ? 1 : 0;
        benchmark::DoNotOptimize(h.melds);
        if (++i == hands.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["complete"] =
        benchmark::Counter(static_cast<double>(complete), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_CheckValid, complete, HandSet::complete);
BENCHMARK_CAPTURE(BM_CheckValid, one_off, HandSet::one_off);

}  // namespace

BENCHMARK_MAIN();
