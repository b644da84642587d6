#pragma once
// Records computer-seat decisions from whole self-play matches: every seat plays
// the evaluator, and each decision's snapshot is copied just before the evaluator
// reads it. Links the table; the evaluator itself never does.

#include <cstdint>
#include <string>
#include <vector>

#include "bench/selfplay_hands.hpp"

namespace riichi {

struct SelfPlayOptions {
    uint64_t seed = 1;  // match i plays seed + i
    int32_t matches = 1;
    int32_t winds = 1;   // 1 (east) or 2 (east and south)
    int32_t rounds = 0;  // > 0: each match stops after this many rounds
    bool calls = true;   // record call decisions too
};

/// The decisions of the matches in the order each seat met them (seat by seat within a
/// match). `problem` names a round that got stuck or broke a table invariant, if any.
std::vector<RecordedDecision> recordSelfPlay(const SelfPlayOptions& options, std::string& problem);

}  // namespace riichi
