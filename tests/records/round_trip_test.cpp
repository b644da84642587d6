// A seeded self-played match, recorded, written, read back and replayed on the table.
#include <gtest/gtest.h>

#include "records/recorder.hpp"
#include "records/replay.hpp"
#include "table/match_runner.hpp"

namespace riichi::records {
namespace {

MatchRecord playRecorded(uint64_t seed, int32_t winds, MatchResult* result = nullptr) {
    MatchOptions o;
    o.seed = seed;
    o.winds = winds;
    o.behaviour = AIController::Behaviour::evaluator;
    MatchRunner runner(o);
    MatchRecorder recorder;
    recorder.header.seed = seed;
    recorder.header.rule.winds = winds;
    MatchRecord finished;
    recorder.on_match_finished = [&](const MatchRecord& r) { finished = r; };
    runner.table->events = &recorder;
    const MatchResult m = runner.playMatch();
    if (result) *result = m;
    return finished;
}

TEST(RoundTrip, SeededMatchesReplayToTheTablesScores) {
    for (const uint64_t seed : {1u, 2u, 3u, 7u}) {
        MatchResult played;
        const MatchRecord record = playRecorded(seed, 2, &played);
        ASSERT_TRUE(played.finished) << played.problem;
        ASSERT_EQ(record.rounds.size(), played.rounds.size()) << "seed " << seed;
        ASSERT_TRUE(record.final_scores.has_value());
        EXPECT_EQ(*record.final_scores, played.final_points);
        for (size_t i = 0; i < played.rounds.size(); ++i) {
            std::array<int32_t, 4> d{};
            for (size_t s = 0; s < 4; ++s)
                d[s] = played.rounds[i].after[s] - played.rounds[i].before[s];
            EXPECT_EQ(record.rounds[i].result.deltas, d) << "seed " << seed << " round " << i;
            EXPECT_EQ(
                record.rounds[i].result.kind == RoundResult::Kind::win,
                isSeat(played.rounds[i].winner) && record.rounds[i].result.name != "流し満貫");
        }

        const std::string text = writeRecord(record);
        MatchRecord back;
        std::string error;
        ASSERT_TRUE(readRecord(text, back, error)) << error;
        EXPECT_EQ(writeRecord(back), text);

        const ReplayReport report = checkRecord(back);
        EXPECT_TRUE(report.consistent) << "seed " << seed << ": " << report.problem;
        EXPECT_EQ(report.final_points, played.final_points);
        EXPECT_EQ(report.rounds.size(), record.rounds.size());
    }
}

}  // namespace
}  // namespace riichi::records
