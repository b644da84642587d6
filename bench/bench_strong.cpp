// Decision time of the Strong and Expert tiers on one thread, over positions each met
// in its own play: four seats of the tier play matches (seeds 1 .. kMatches, untimed)
// while every view their discard and call decisions read is kept; each iteration then
// times one decision on the next kept view. The counters give the spread over every timed decision:
// p50, p99 and max in microseconds.

#include <benchmark/benchmark.h>

#include <vector>

#include "ai/expert_tier.hpp"
#include "ai/strong_tier.hpp"
#include "bench/decision_timing.hpp"
#include "table/match_runner.hpp"

namespace {

using riichi::AIController;
using riichi::TableView;

constexpr int32_t kMatches = 12;

struct Offer {
    TableView view;
    int32_t offered = -1;
};

struct Positions {
    std::vector<TableView> discards;  // fourteen tiles less three per call
    std::vector<TableView> ready;     // the discard views with a ready discard, closed
    std::vector<Offer> calls;
};

Positions play(AIController::Tier tier) {
    Positions out;
    for (int32_t m = 0; m < kMatches; ++m) {
        riichi::MatchOptions o;
        o.seed = static_cast<uint64_t>(m + 1);
        o.behaviour = AIController::Behaviour::evaluator;
        o.tiers.fill(tier);
        riichi::MatchRunner runner(o);
        for (riichi::PlayerHand* h : runner.table->hands) {
            AIController& c = *h->ai;
            c.evaluator_discard = [&out, inner = c.evaluator_discard](AIController& self) {
                out.discards.push_back(self.strongView());
                return inner(self);
            };
            c.evaluator_call = [&out, inner = c.evaluator_call](AIController& self) {
                out.calls.push_back({self.strongView(), self.call.realKind()});
                return inner(self);
            };
        }
        runner.playMatch();
    }
    for (const TableView& v : out.discards) {
        if (!v.melds.empty()) continue;
        for (const riichi::DiscardOption& d :
             riichi::discardOptions(v.hand, v.melds.count(), v.seen))
            if (d.shanten == 0) {
                out.ready.push_back(v);
                break;
            }
    }
    return out;
}

const Positions& positions() {
    static const Positions p = play(AIController::Tier::strong);
    return p;
}

const Positions& expertPositions() {
    static const Positions p = play(AIController::Tier::expert);
    return p;
}

template <class Item, class Decide>
void overPositions(benchmark::State& state, const std::vector<Item>& items, Decide decide) {
    riichi::bench::timeDecisions(
        state, items.size(), [](size_t) {}, [&](size_t i) { return decide(items[i]); });
}

void BM_StrongDiscard(benchmark::State& state) {
    overPositions(state, positions().discards,
                  [](const TableView& v) { return riichi::strongDiscard(v); });
}
BENCHMARK(BM_StrongDiscard)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StrongCall(benchmark::State& state) {
    overPositions(state, positions().calls, [](const Offer& o) {
        return riichi::strongCallChoice(o.view, o.offered, true).call;
    });
}
BENCHMARK(BM_StrongCall)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The riichi question and the kan questions a seat asks on its draw, together.
void BM_StrongDrawnOffers(benchmark::State& state) {
    overPositions(state, positions().ready, [](const TableView& v) {
        bool kan = false;
        for (int32_t k = 0; k < 34; ++k)
            if (v.hand[static_cast<size_t>(k)] == 4) kan = kan || riichi::strongKan(v, k);
        return riichi::strongRiichi(v) || kan;
    });
}
BENCHMARK(BM_StrongDrawnOffers)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ExpertDiscard(benchmark::State& state) {
    overPositions(state, expertPositions().discards,
                  [](const TableView& v) { return riichi::expertDiscard(v); });
}
BENCHMARK(BM_ExpertDiscard)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ExpertCall(benchmark::State& state) {
    overPositions(state, expertPositions().calls, [](const Offer& o) {
        return riichi::expertCallChoice(o.view, o.offered, true).call;
    });
}
BENCHMARK(BM_ExpertCall)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ExpertDrawnOffers(benchmark::State& state) {
    overPositions(state, expertPositions().ready, [](const TableView& v) {
        bool kan = false;
        for (int32_t k = 0; k < 34; ++k)
            if (v.hand[static_cast<size_t>(k)] == 4) kan = kan || riichi::expertKan(v, k);
        return riichi::expertRiichi(v) || kan;
    });
}
BENCHMARK(BM_ExpertDrawnOffers)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
