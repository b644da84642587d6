// A driver for instruction counts (valgrind --tool=callgrind --instr-atstart=no):
// builds the benchmark set first, then collects only inside the loop that asks
// one question of each hand, so the one-time tables are left out. Prints the
// number of hands asked; callgrind's total divided by it is the figure per hand.
//
//   rules_instructions QUESTION [SHAPE] [N]
//   QUESTION: build, score, tenpai, waits, shanten
//   SHAPE: all (the mixed set) or 0 .. 5 in the order of the generator's shapes
#include <valgrind/callgrind.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/hand_gen.hpp"
#include "rules/shanten.hpp"

namespace {

using riichi::GeneratedHand;
using riichi::LogicalHand;
using riichi::TileList;

volatile int64_t g_sink = 0;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: rules_instructions build|score|tenpai|waits|shanten [all|0..5] [N]\n");
        return 2;
    }
    const std::string question = argv[1];
    const std::string shape = argc > 2 ? argv[2] : "all";
    const size_t n = argc > 3 ? static_cast<size_t>(std::atol(argv[3])) : 1000;
    std::vector<GeneratedHand> hands;
    for (const GeneratedHand& g : riichi::benchCompleteHands()) {
        if (shape != "all" && static_cast<int>(g.shape) != std::atoi(shape.c_str())) continue;
        hands.push_back(g);
        if (hands.size() == n) break;
    }
    TileList doras, uras;
    // Warm every table the question reads before collecting.
    {
        LogicalHand h = hands[0].build(doras, uras);
        h.scoreBestReading();
        LogicalHand t = hands[0].build(doras, uras);
        t.checkFourteenTenpai();
        riichi::shanten(riichi::countTiles(hands[0].concealed), 0);
    }
    std::vector<riichi::TileCounts> counts;
    for (const GeneratedHand& g : hands) counts.push_back(riichi::countTiles(g.concealed));
    int64_t yes = 0;
    CALLGRIND_START_INSTRUMENTATION;
    for (size_t i = 0; i < hands.size(); ++i) {
        if (question == "shanten") {
            yes += riichi::shanten(counts[i], hands[i].melds.count()).best();
            continue;
        }
        LogicalHand h = hands[i].build(doras, uras);
        if (question == "score") {
            yes += h.scoreBestReading() ? h.basic_points : 0;
        } else if (question == "tenpai") {
            yes += h.checkFourteenTenpai() ? static_cast<int64_t>(h.waits.size()) : 0;
        } else if (question == "waits") {
            TileList rest = h.tiles;
            rest.pop_back();
            const std::array<bool, 34> kinds = h.completingKinds(rest);
            for (const bool k : kinds) yes += k;
        } else {
            yes += static_cast<int64_t>(h.tiles.size());
        }
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    g_sink = yes;
    std::printf("%zu hands, answer sum %lld\n", hands.size(), static_cast<long long>(yes));
    return 0;
}
