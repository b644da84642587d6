// Decision time of the computer seats' evaluator on decisions recorded from
// self-play (bench/data/selfplay_hands.txt, written by record_hands). Each iteration
// loads the next recorded snapshot into a controller (not timed) and times one
// decision on this thread: getDiscard in evaluator mode, or the call choice. The
// counters give the spread over every timed decision: p50, p99 and max in
// microseconds.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai/ai_controller.hpp"
#include "bench/decision_timing.hpp"
#include "bench/selfplay_hands.hpp"

namespace {

using riichi::AIController;
using riichi::RecordedDecision;

const std::vector<RecordedDecision>& decisionsOf(RecordedDecision::Kind kind) {
    static const std::vector<RecordedDecision> all = [] {
        const char* env = std::getenv("RIICHI_HANDS");
        const std::string path = env ? env : RIICHI_SOURCE_DIR "/bench/data/selfplay_hands.txt";
        std::string error;
        std::vector<RecordedDecision> d = riichi::readDecisions(path, error);
        if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
        return d;
    }();
    static const std::vector<RecordedDecision> discards = [] {
        std::vector<RecordedDecision> out;
        for (const RecordedDecision& d : all)
            if (d.kind == RecordedDecision::Kind::discard) out.push_back(d);
        return out;
    }();
    static const std::vector<RecordedDecision> calls = [] {
        std::vector<RecordedDecision> out;
        for (const RecordedDecision& d : all)
            if (d.kind == RecordedDecision::Kind::call) out.push_back(d);
        return out;
    }();
    return kind == RecordedDecision::Kind::discard ? discards : calls;
}

template <class Decide>
void overDecisions(benchmark::State& state, RecordedDecision::Kind kind, Decide decide) {
    const std::vector<RecordedDecision>& decisions = decisionsOf(kind);
    if (decisions.empty()) {
        state.SkipWithError("no recorded decisions (run record_hands)");
        return;
    }
    riichi::ReplaySeat seat;
    AIController c(seat.seam(), false, 1);
    c.ai = riichi::AIPersonality::base();
    riichi::bench::timeDecisions(
        state, decisions.size(), [&](size_t i) { decisions[i].loadInto(c); },
        [&](size_t) { return decide(c); });
    state.counters["hands"] = static_cast<double>(decisions.size());
}

void BM_DiscardDecision(benchmark::State& state) {
    overDecisions(state, RecordedDecision::Kind::discard,
                  [](AIController& c) { return c.getDiscard(); });
}
BENCHMARK(BM_DiscardDecision)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CallDecision(benchmark::State& state) {
    overDecisions(state, RecordedDecision::Kind::call,
                  [](AIController& c) { return c.evaluatorCall(); });
}
BENCHMARK(BM_CallDecision)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
