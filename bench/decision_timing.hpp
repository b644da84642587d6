#pragma once
// One decision timed per iteration over a set of positions taken in turn, and the
// spread of those times as counters (p50_us, p99_us, max_us): the means that Google
// Benchmark reports would hide the slow tail a player waits through.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace riichi::bench {

/// `prepare(i)` readies position i untimed, then `decide(i)` is timed. `count` positions;
/// the counter `positions` reports it.
template <class Prepare, class Decide>
void timeDecisions(benchmark::State& state, size_t count, Prepare prepare, Decide decide) {
    if (count == 0) {
        state.SkipWithError("no positions to decide on");
        return;
    }
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    size_t i = 0;
    for (auto _ : state) {
        prepare(i);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(decide(i));
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        if (++i == count) i = 0;
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["positions"] = static_cast<double>(count);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace riichi::bench
