// The review of a whole east-south match by the Expert tier: one seat's every decision
// judged, the record replayed on the table first as the game does.
//   build/release/bench/bench_review --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include "review/drills.hpp"

namespace {

using namespace riichi;

void reviewMatch(benchmark::State& state, bool check_replay) {
    std::vector<records::MatchRecord> matches;
    for (uint64_t seed = 1; seed <= 8; ++seed)
        matches.push_back(review::playRecordedMatch(
            seed, 2, {AITier::normal, AITier::normal, AITier::normal, AITier::normal}));
    size_t i = 0, decisions = 0;
    for (auto _ : state) {
        review::Review r;
        std::string error;
        review::ReviewOptions o;
        o.check_replay = check_replay;
        benchmark::DoNotOptimize(review::reviewRecord(matches[i++ % matches.size()], o, r, error));
        decisions += r.decisions.size();
    }
    state.counters["decisions"] = benchmark::Counter(static_cast<double>(decisions) /
                                                     static_cast<double>(state.iterations()));
}

void BM_ReviewEastSouthMatch(benchmark::State& state) {
    reviewMatch(state, true);
}
void BM_ReviewEastSouthMatchJudgingOnly(benchmark::State& state) {
    reviewMatch(state, false);
}

BENCHMARK(BM_ReviewEastSouthMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReviewEastSouthMatchJudgingOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
