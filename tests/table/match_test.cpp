// Whole matches of random-discarding computer seats, with the table's invariants
// checked after every round.
#include <gtest/gtest.h>

#include <numeric>

#include "table/match_runner.hpp"

namespace riichi {
namespace {

// The opponent-strength setting reaches every seat's controller at a match's start: the
// computer seats play it and the human seat's discard hint comes from it.
TEST(Match, TheOpponentStrengthSettingGoesToEverySeat) {
    MatchOptions o;
    o.behaviour = AIController::Behaviour::evaluator;
    MatchRunner m(o);
    const std::pair<OpponentStrength, AIController::Tier> cases[] = {
        {OpponentStrength::strong, AIController::Tier::strong},
        {OpponentStrength::expert, AIController::Tier::expert},
        {OpponentStrength::normal, AIController::Tier::normal},
    };
    for (const auto& [strength, want] : cases) {
        m.settings.OPPONENT_STRENGTH = strength;
        m.table->applyOpponentStrength();
        for (const PlayerHand* h : m.table->hands) EXPECT_EQ(h->ai->tier(), want);
    }
}

TEST(Match, RandomSeatsPlayManySeedsToTheEndWithEveryTileAndPointAccountedFor) {
    int rounds = 0, wins = 0;
    for (int32_t winds : {1, 2}) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            MatchOptions o;
            o.seed = seed * 7919 + static_cast<uint64_t>(winds);
            o.winds = winds;
            MatchRunner m(o);
            const MatchResult r = m.playMatch();
            ASSERT_TRUE(r.finished) << r.problem;
            EXPECT_GE(r.rounds.size(), static_cast<size_t>(4 * winds));
            for (const RoundRecord& rr : r.rounds) {
                EXPECT_EQ(rr.accounting, "") << "seed " << o.seed << " round " << rr.index;
                const int32_t sum =
                    std::accumulate(rr.after.begin(), rr.after.end(), 0) + rr.bet_pool_after;
                EXPECT_EQ(sum, 4 * o.starting_points) << "seed " << o.seed << " round " << rr.index;
                wins += rr.winner < 4;
            }
            rounds += static_cast<int>(r.rounds.size());
            const RoundRecord& last = r.rounds.back();
            EXPECT_EQ(last.seat_round, TileValue::north);
            EXPECT_EQ(last.table_round, winds == 1 ? TileValue::east : TileValue::south);
            EXPECT_EQ(std::accumulate(r.final_points.begin(), r.final_points.end(), 0),
                      4 * o.starting_points)
                << "deposits left at the end go to the first-placed seat";
        }
    }
    EXPECT_GT(rounds, 100);
    EXPECT_GT(wins, 0) << "random seats still win now and then (riichi, tsumo, ron)";
}

}  // namespace
}  // namespace riichi
