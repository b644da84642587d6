// Shanten and effective-tile throughput, one thread. The hands are made once,
// outside the timed loops: the benchmark set's complete and one-off hands (a
// tile dropped from every other one, so 13- and 14-tile hands mix) and an
// equal number dealt at random from a full set, which sit far from ready.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/hand_gen.hpp"
#include "engine/random.hpp"
#include "rules/shanten.hpp"

namespace {

using riichi::TileCounts;

struct Hand {
    TileCounts concealed{};
    int32_t called = 0;
};

const std::vector<Hand>& hands() {
    static const std::vector<Hand> set = [] {
        std::vector<Hand> out;
        int n = 0;
        for (const auto* list : {&riichi::benchCompleteHands(), &riichi::benchOneOffHands()})
            for (const riichi::GeneratedHand& g : *list) {
                Hand h{riichi::countTiles(g.concealed), g.melds.count()};
                if (n++ % 2) --h.concealed[g.concealed[0].toInt()];
                out.push_back(h);
            }
        engine::Random rng(20240613);
        const size_t generated = out.size();
        for (size_t i = 0; i < generated; ++i) {
            std::vector<int> wall;
            for (int k = 0; k < 34; ++k) wall.insert(wall.end(), 4, k);
            Hand h;
            const int size = 13 + static_cast<int>(i % 2);
            for (int t = 0; t < size; ++t) {
                const int pick = rng.range(t, static_cast<int>(wall.size()));
                std::swap(wall[t], wall[pick]);
                ++h.concealed[wall[t]];
            }
            out.push_back(h);
        }
        return out;
    }();
    return set;
}

// Asks the shanten of each hand of `set` in turn, wrapping at its end.
void askInTurn(benchmark::State& state, const std::vector<Hand>& set) {
    riichi::shanten(set[0].concealed, 0);  // the tables are built before timing
    size_t i = 0;
    for (auto _ : state) {
        const Hand& h = set[i];
        benchmark::DoNotOptimize(riichi::shanten(h.concealed, h.called));
        if (++i == set.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

// One question: all three forms of one hand.
void BM_Shanten(benchmark::State& state) {
    askInTurn(state, hands());
}
BENCHMARK(BM_Shanten);

// The same over the set's first N hands only: a seat asks about one hand and its
// near neighbours, so its lookups stay in cache.
void BM_ShantenFewHands(benchmark::State& state) {
    askInTurn(state, std::vector<Hand>(hands().begin(), hands().begin() + state.range(0)));
}
BENCHMARK(BM_ShantenFewHands)->Arg(64)->Arg(2000);

// Every discard of a 14-tile hand with its effective tiles: what a seat asks per turn.
void BM_DiscardOptions(benchmark::State& state) {
    std::vector<Hand> set;
    for (const Hand& h : hands()) {
        int tiles = 3 * h.called;
        for (int8_t c : h.concealed) tiles += c;
        if (tiles == 14) set.push_back(h);
    }
    const TileCounts seen{};
    size_t i = 0;
    for (auto _ : state) {
        const Hand& h = set[i];
        benchmark::DoNotOptimize(riichi::discardOptions(h.concealed, h.called, seen));
        if (++i == set.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DiscardOptions);

}  // namespace

BENCHMARK_MAIN();
