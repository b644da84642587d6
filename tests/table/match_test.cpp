// Whole matches of random-discarding computer seats, with the table's invariants
// checked after every round.
#include <gtest/gtest.h>

#include <numeric>

#include "table/match_runner.hpp"

namespace riichi {
namespace {

TEST(Match, RandomSeatsPlayToTheEnd) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        MatchOptions o;
        o.seed = seed;
        MatchRunner m(o);
        MatchResult r = m.playMatch();
        ASSERT_TRUE(r.finished) << r.problem;
        EXPECT_GE(r.rounds.size(), 4u);
        for (const RoundRecord& rr : r.rounds) {
            EXPECT_EQ(rr.accounting, "") << "seed " << seed << " round " << rr.index;
            const int32_t sum =
                std::accumulate(rr.after.begin(), rr.after.end(), 0) + rr.bet_pool_after;
            EXPECT_EQ(sum, 4 * o.starting_points) << "seed " << seed << " round " << rr.index;
        }
    }
}

}  // namespace
}  // namespace riichi
