#include "bench/selfplay_recorder.hpp"

#include <array>
#include <memory>

#include "table/match_runner.hpp"

namespace riichi {

std::vector<RecordedDecision> recordSelfPlay(const SelfPlayOptions& options, std::string& problem) {
    std::vector<RecordedDecision> out;
    for (int32_t m = 0; m < options.matches; ++m) {
        // A seat's discard and call workers may overlap, so each keeps a list of its own;
        // the lists are read only once the match, and with it every worker, has ended.
        std::array<std::vector<RecordedDecision>, 4> discards, calls;
        {
            MatchOptions o;
            o.seed = options.seed + static_cast<uint64_t>(m);
            o.winds = options.winds;
            o.behaviour = AIController::Behaviour::evaluator;
            MatchRunner runner(o);
            for (size_t i = 0; i < 4; ++i) {
                AIController& c = *runner.table->hands[i]->ai;
                const auto seat = static_cast<int32_t>(i);
                c.evaluator_discard = [&list = discards[i], seat](AIController& self) {
                    list.push_back(
                        RecordedDecision::of(self, RecordedDecision::Kind::discard, seat));
                    return self.evaluatorDiscard();
                };
                if (!options.calls) continue;
                c.evaluator_call = [&list = calls[i], seat](AIController& self) {
                    list.push_back(RecordedDecision::of(self, RecordedDecision::Kind::call, seat));
                    return self.evaluatorCall();
                };
            }
            const MatchResult r = runner.playMatch(options.rounds);
            if (!r.problem.empty() && problem.empty())
                problem = "match seed " + std::to_string(o.seed) + ": " + r.problem;
        }
        for (size_t i = 0; i < 4; ++i) {
            out.insert(out.end(), discards[i].begin(), discards[i].end());
            out.insert(out.end(), calls[i].begin(), calls[i].end());
        }
    }
    return out;
}

}  // namespace riichi
