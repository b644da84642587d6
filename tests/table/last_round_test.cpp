// How a match ends under each preset: the last round's dealer repeats, finishes first,
// or gives the deal up, and the sudden-death wind while nobody has 30,000 points.
#include <gtest/gtest.h>

#include <algorithm>

#include "table/match_runner.hpp"
#include "table_fixture.hpp"

namespace riichi::testing {
namespace {

constexpr PlayerType AI = PlayerType::ai;

// Seat 3 deals the last round of an east-only match (or a round of the south wind, the
// sudden death); the round was just paid.
TEST(LastRound, TheMatchEndsByTheDealerAndThirtyThousandPoints) {
    struct Case {
        const char* what;
        TileValue wind, dealer;
        int32_t winner;  // kNoSeat: a draw, the dealer tenpai or not
        bool dealer_tenpai, aborted;
        std::array<int32_t, 4> points;
        // The answer expected under Standard. Under Classic the test expects false for every row.
        bool ends;
    };
    constexpr TileValue E = TileValue::east, S = TileValue::south, N = TileValue::north;
    // The rows sit close to the limits. 30,000 exactly counts as reached, while 29,900 does not. A
    // dealer who wins with 30,000 behind a seat with 31,000 deals again, so the match goes on
    // although two seats have the points. An abortive draw keeps it going even with the dealer
    // first at 35,000. In the south wind the match can stop at any dealer once a seat has 30,000,
    // but with a best score of 29,000 it stops only when the north dealer loses the deal.
    const Case cases[] = {
        {"the dealer wins and is first", E, N, 3, false, false, {20000, 24000, 21000, 35000}, true},
        {"the dealer wins, not first", E, N, 3, false, false, {31000, 24000, 15000, 30000}, false},
        {"the dealer tenpai and first",
         E,
         N,
         kNoSeat,
         true,
         false,
         {20000, 24000, 21000, 35000},
         true},
        {"the dealer noten, a seat at 30,000",
         E,
         N,
         kNoSeat,
         false,
         false,
         {20000, 30000, 21000, 29000},
         true},
        {"another seat wins, nobody at 30,000",
         E,
         N,
         1,
         false,
         false,
         {25000, 29900, 21000, 24100},
         false},
        {"an abortive draw, the dealer first",
         E,
         N,
         kNoSeat,
         false,
         true,
         {20000, 24000, 21000, 35000},
         false},
        {"sudden death: a seat reaches 30,000",
         S,
         E,
         2,
         false,
         false,
         {20000, 20000, 30000, 30000},
         true},
        {"sudden death: nobody yet",
         S,
         TileValue::west,
         2,
         false,
         false,
         {25000, 26000, 29000, 20000},
         false},
        {"sudden death: its last dealer gives up the deal",
         S,
         N,
         1,
         false,
         false,
         {25000, 26000, 29000, 20000},
         true},
        {"sudden death: its last dealer keeps it",
         S,
         N,
         3,
         false,
         false,
         {25000, 26000, 20000, 29000},
         false},
    };
    for (const RulePreset preset : {RulePreset::classic, RulePreset::standard})
        for (const Case& c : cases) {
            // A new table for each row and preset, so that a summary left pending by one case
            // can't satisfy the check of the next.
            TableFixture f({AI, AI, AI, AI});
            f.useRules(preset);
            TableAccess::of(*f.tc).table_round = c.wind;
            TableAccess::of(*f.tc).seat_round = c.dealer;
            TableAccess::of(*f.tc).points = c.points;
            // The rows only tell an aborted round from a normal one; four_winds is used for all
            // aborted ones.
            TableAccess::of(*f.tc).abortive_draw =
                c.aborted ? AbortiveDraw::four_winds : AbortiveDraw::none;
            // This has to follow the change of seat_round, so that the flag lands on the dealer of
            // this case: seat 3 for north, seat 0 for east.
            f.hand(f.tc->dealerSeat()).tenpai = c.dealer_tenpai;
            const bool ends = f.tc->judgeMatchEnd(c.winner);
            const bool standard = preset == RulePreset::standard;
            EXPECT_EQ(ends, standard && c.ends) << presetName(preset) << ": " << c.what;
            // Ending the match has a visible effect besides the return value: the summary must be
            // pending exactly when the call says the match is over.
            EXPECT_EQ(f.ui.summaryPending(), standard && c.ends)
                << presetName(preset) << ": " << c.what;
        }
}

// Whole east-only matches under Standard end only where the rules end them, and some go
// on into the south wind.
TEST(LastRound, StandardMatchesEndAtThirtyThousandOrAfterTheSuddenDeath) {
    int32_t extended = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        MatchOptions o;
        o.seed = seed;
        o.winds = 1;
        o.rules = Rules::of(RulePreset::standard);
        o.behaviour = AIController::Behaviour::evaluator;
        MatchRunner runner(o);
        const MatchResult m = runner.playMatch();
        ASSERT_TRUE(m.finished) << m.problem;
        const RoundRecord& last = m.rounds.back();
        const auto& p = last.after;
        // The three permitted endings are a seat at 30,000 or more, a seat below zero, and the
        // south round dealt by north, after which no further wind is played. The last one alone
        // allows an end with all seats short of the target.
        const bool target = std::any_of(p.begin(), p.end(), [](int32_t v) { return v >= 30000; });
        const bool bust = std::any_of(p.begin(), p.end(), [](int32_t v) { return v < 0; });
        const bool south_over =
            last.table_round == TileValue::south && last.seat_round == TileValue::north;
        EXPECT_TRUE(target || bust || south_over) << "seed " << seed;
        EXPECT_NE(last.table_round, TileValue::west) << "seed " << seed;
        extended += last.table_round == TileValue::south;
    }
    // Without at least one extended match among the twelve seeds, the checks on the south wind
    // above would pass without having tested anything.
    EXPECT_GT(extended, 0) << "no match went into sudden death";
}

}  // namespace
}  // namespace riichi::testing
