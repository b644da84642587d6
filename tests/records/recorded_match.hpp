#pragma once
// A seeded match of four evaluator seats, recorded as the game records one.

#include "records/recorder.hpp"
#include "table/match_runner.hpp"

namespace riichi::records {

inline MatchRecord playRecorded(uint64_t seed, int32_t winds, MatchResult* result = nullptr,
                                RulePreset preset = RulePreset::classic) {
    MatchOptions o;
    o.seed = seed;
    o.winds = winds;
    o.rules = Rules::of(preset);
    o.behaviour = AIController::Behaviour::evaluator;
    MatchRunner runner(o);
    MatchRecorder recorder;
    recorder.header.seed = seed;
    recorder.header.rule = ruleBlock(preset, winds, o.starting_points);
    MatchRecord finished;
    recorder.on_match_finished = [&](const MatchRecord& r) { finished = r; };
    runner.table->addObserver(recorder);
    const MatchResult m = runner.playMatch();
    if (result) *result = m;
    return finished;
}

}  // namespace riichi::records
