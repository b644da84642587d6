// Rules-engine throughput: scoring, tenpai and first-fit completeness, one
// fresh LogicalHand per iteration over a fixed set of generated hands.
// Hands are generated once, outside every timed loop; each iteration takes the
// next hand of the set (wrapping), so all shapes are mixed in every run. The
// ByShape variants take one shape of the same set at a time, to show which
// shape a slow mixed figure comes from.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "bench/hand_gen.hpp"

namespace {

using riichi::GeneratedHand;
using riichi::HandShape;
using riichi::LogicalHand;
using riichi::TileList;

constexpr int kShapeCount = 6;

// Fixed seeds, so figures from different runs and machines describe the same hands.
const std::vector<GeneratedHand>& completeHands() {
    return riichi::benchCompleteHands();
}

const std::vector<GeneratedHand>& oneOffHands() {
    return riichi::benchOneOffHands();
}

enum class HandSet { complete, one_off };

const std::vector<GeneratedHand>& handsOf(HandSet set) {
    return set == HandSet::complete ? completeHands() : oneOffHands();
}

/// The complete hands of one shape, in set order.
const std::vector<GeneratedHand>& completeHandsOf(HandShape shape) {
    static const std::array<std::vector<GeneratedHand>, kShapeCount> by_shape = [] {
        std::array<std::vector<GeneratedHand>, kShapeCount> out;
        for (const GeneratedHand& h : completeHands())
            out[static_cast<size_t>(h.shape)].push_back(h);
        return out;
    }();
    return by_shape[static_cast<size_t>(shape)];
}

/// Builds a fresh hand from each hand of `hands` in turn and asks `ask` of it;
/// `counter` receives the share of hands for which it answered true.
template <class Ask>
void overHands(benchmark::State& state, const std::vector<GeneratedHand>& hands,
               const char* counter, Ask ask) {
    if (hands.empty()) {
        state.SkipWithError("no hands of this shape in the set");
        return;
    }
    TileList doras;
    TileList uras;
    size_t i = 0;
    int64_t yes = 0;
    for (auto _ : state) {
        LogicalHand h = hands[i].build(doras, uras);
        yes += ask(h) ? 1 : 0;
        if (++i == hands.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    if (counter != nullptr) {
        state.counters[counter] =
            benchmark::Counter(static_cast<double>(yes), benchmark::Counter::kAvgIterations);
    }
}

bool buildOnly(LogicalHand& h) {
    benchmark::DoNotOptimize(h);
    return true;
}

bool fullScoring(LogicalHand& h) {
    const bool complete = h.scoreBestReading();
    benchmark::DoNotOptimize(h.basic_points);
    return complete;
}

bool fourteenTenpai(LogicalHand& h) {
    const bool tenpai = h.checkFourteenTenpai();
    benchmark::DoNotOptimize(h.waits);
    return tenpai;
}

bool thirteenWaits(LogicalHand& h) {
    // The thirteen tiles before the winning tile (the last concealed one).
    TileList rest = h.tiles;
    rest.pop_back();
    const std::array<bool, 34> kinds = h.completingKinds(rest);
    benchmark::DoNotOptimize(kinds);
    for (const bool k : kinds)
        if (k) return true;
    return false;
}

bool firstFitValid(LogicalHand& h) {
    const bool complete = h.checkValid();
    benchmark::DoNotOptimize(h.melds);
    return complete;
}

HandShape shapeArg(benchmark::State& state) {
    const auto shape = static_cast<HandShape>(state.range(0));
    state.SetLabel(riichi::handShapeName(shape));
    return shape;
}

/// Building the fresh hand alone: the floor under every other figure.
void BM_BuildHand(benchmark::State& state) {
    overHands(state, completeHands(), nullptr, buildOnly);
}
BENCHMARK(BM_BuildHand);

/// The whole win: every reading, yakuman, yaku, han, fu and points. Every
/// generated hand is complete, so `complete` below 1 is a fault.
void BM_FullScoring(benchmark::State& state) {
    overHands(state, completeHands(), "complete", fullScoring);
}
BENCHMARK(BM_FullScoring);

/// Waits and removals of a fourteen-tile hand (melds counted as three).
void BM_CheckFourteenTenpai(benchmark::State& state, HandSet set) {
    overHands(state, handsOf(set), "tenpai", fourteenTenpai);
}
BENCHMARK_CAPTURE(BM_CheckFourteenTenpai, complete, HandSet::complete);
BENCHMARK_CAPTURE(BM_CheckFourteenTenpai, one_off, HandSet::one_off);

/// The kinds that complete thirteen tiles: the hand less its winning tile.
void BM_CompletingKinds(benchmark::State& state, HandSet set) {
    overHands(state, handsOf(set), "tenpai", thirteenWaits);
}
BENCHMARK_CAPTURE(BM_CompletingKinds, complete, HandSet::complete);
BENCHMARK_CAPTURE(BM_CompletingKinds, one_off, HandSet::one_off);

/// The first-fit completeness search alone.
void BM_CheckValid(benchmark::State& state, HandSet set) {
    overHands(state, handsOf(set), "complete", firstFitValid);
}
BENCHMARK_CAPTURE(BM_CheckValid, complete, HandSet::complete);
BENCHMARK_CAPTURE(BM_CheckValid, one_off, HandSet::one_off);

void BM_FullScoringByShape(benchmark::State& state) {
    overHands(state, completeHandsOf(shapeArg(state)), "complete", fullScoring);
}
BENCHMARK(BM_FullScoringByShape)->DenseRange(0, kShapeCount - 1);

void BM_CheckFourteenTenpaiByShape(benchmark::State& state) {
    overHands(state, completeHandsOf(shapeArg(state)), "tenpai", fourteenTenpai);
}
BENCHMARK(BM_CheckFourteenTenpaiByShape)->DenseRange(0, kShapeCount - 1);

void BM_CompletingKindsByShape(benchmark::State& state) {
    overHands(state, completeHandsOf(shapeArg(state)), "tenpai", thirteenWaits);
}
BENCHMARK(BM_CompletingKindsByShape)->DenseRange(0, kShapeCount - 1);

}  // namespace

BENCHMARK_MAIN();
