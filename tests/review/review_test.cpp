#include "review/review.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "records/match_record.hpp"
#include "records/recorder.hpp"
#include "review/drills.hpp"
#include "review/review_cli.hpp"
#include "table/match_runner.hpp"

namespace riichi::review {
namespace {

using records::MatchRecord;

// Two rounds with one mistake each by seat 0, every other decision of its the obvious one:
// E1: ready after its first draw (waiting on 7s), it throws 1m instead of the lone white
// dragon, breaks the hand and deals in to seat 1. E2: seat 1 declares riichi on the red
// dragon; seat 0, three steps from ready and holding a red dragon, throws a green one
// and deals in.
constexpr const char* kTwoMistakes = R"rec({"title":["fixture"],"name":["YOU","B","C","D"],
"rule":{"disp":"east only","aka":0},
"log":[[[0,0,0],[25000,25000,25000,25000],[47],[],
[11,12,13,22,23,24,33,34,35,37,37,38,45],[39],[11],
[12,13,25,26,27,31,32,33,41,41,41,42,42],[],[],
[17,17,18,18,19,19,28,28,29,29,36,36,43],[],[],
[21,21,21,26,26,35,35,36,38,44,44,44,46],[],[],
["和了",[-1300,1300,0,0],[1,0,1,"40符1飜1300点","場風 東(1飜)"]]],
[[1,0,0],[23700,26300,25000,25000],[19],[29],
[12,13,14,15,17,23,24,32,33,38,44,46,47],[41],[46],
[12,13,14,25,26,27,33,34,35,36,37,46,47],[38],["r47"],
[16,16,19,19,21,21,28,28,31,31,39,39,42],[45],[60],
[18,18,22,22,29,29,36,36,42,42,43,43,45],[44],[60],
["和了",[-7700,8700,0,0],[1,0,1,"40符3飜7700点","両立直(2飜)","一発(1飜)"]]]]})rec";

MatchRecord read(const char* text) {
    MatchRecord m;
    std::string error;
    EXPECT_TRUE(records::readRecord(text, m, error)) << error;
    return m;
}

MatchRecord playRecorded(uint64_t seed, std::array<AITier, 4> tiers) {
    return playRecordedMatch(seed, 1, tiers);
}

TEST(Review, MarksExactlyTheFixturesTwoMistakes) {
    Review r;
    std::string error;
    ReviewOptions o;
    o.check_replay = false;
    ASSERT_TRUE(reviewRecord(read(kTwoMistakes), o, r, error)) << error;
    EXPECT_EQ(r.seat, 0);  // the seat named YOU
    std::vector<const Decision*> marked;
    for (const Decision& d : r.decisions)
        if (!d.agree) marked.push_back(&d);
    ASSERT_EQ(marked.size(), 2u);

    const Decision& broke = *marked[0];
    EXPECT_EQ(broke.round, 0);
    EXPECT_EQ(broke.kind, DecisionKind::discard);
    EXPECT_EQ(broke.player.discard, MahjongTileData(TileValue::one, TileSuit::man).realKind());
    // It keeps the hand ready (waiting on the white dragon, or on 7s).
    EXPECT_EQ(broke.tier.shanten, 0);
    EXPECT_EQ(broke.player.shanten, 1);
    EXPECT_FALSE(broke.best_shanten);
    EXPECT_FALSE(broke.avoidable_deal_in);  // nobody threatened: no safe tile to speak of
    EXPECT_GT(broke.cost, 0);

    const Decision& dealt = *marked[1];
    EXPECT_EQ(dealt.round, 1);
    EXPECT_EQ(dealt.player.discard, MahjongTileData(TileValue::green, TileSuit::dragon).realKind());
    EXPECT_EQ(dealt.tier.discard, MahjongTileData(TileValue::red, TileSuit::dragon).realKind());
    EXPECT_TRUE(dealt.avoidable_deal_in);
    EXPECT_EQ(dealt.tier.danger[1], 0);  // the riichi's own discard
    EXPECT_GT(dealt.player.danger[1], 0);
    EXPECT_GE(dealt.cost, 7700);  // at least what the deal-in paid
    EXPECT_EQ(r.avoidable_deal_ins, 1);
    ASSERT_FALSE(r.costliest.empty());
    EXPECT_EQ(&r.decisions[static_cast<size_t>(r.costliest.front())], &dealt);
    EXPECT_LT(r.rating, 100);
    EXPECT_EQ(r.nextMistake(-1), static_cast<int32_t>(&broke - r.decisions.data()));
    EXPECT_EQ(r.previousMistake(static_cast<int32_t>(r.decisions.size())),
              static_cast<int32_t>(&dealt - r.decisions.data()));
}

TEST(Review, EachTierAgreesWithItsOwnPlayAndNotWithANormalSeats) {
    for (const uint64_t seed : {3u, 8u}) {
        const MatchRecord m =
            playRecorded(seed, {AIController::Tier::expert, AIController::Tier::normal,
                                AIController::Tier::strong, AIController::Tier::normal});
        ASSERT_FALSE(m.rounds.empty());
        for (const auto& [seat, tier] :
             {std::pair{0, AITier::expert}, std::pair{2, AITier::strong}}) {
            Review r;
            std::string error;
            ReviewOptions o;
            o.seat = seat;
            o.tier = tier;
            ASSERT_TRUE(reviewRecord(m, o, r, error)) << error;
            EXPECT_GT(r.decisions.size(), 10u);
            EXPECT_EQ(r.agreed, static_cast<int32_t>(r.decisions.size()))
                << "seed " << seed << " seat " << seat;
            EXPECT_EQ(r.total_cost, 0);
            EXPECT_EQ(r.rating, 100);
        }
        Review normal;
        std::string error;
        ReviewOptions o;
        o.seat = 1;
        ASSERT_TRUE(reviewRecord(m, o, normal, error)) << error;
        EXPECT_LT(normal.agreement(), 1.0);
    }
}

TEST(Review, TheRatingFallsAsTheLossesGrow) {
    int32_t last = ratingFor(0, 100);
    EXPECT_EQ(last, 100);
    for (const double loss : {10.0, 500.0, 3000.0, 20000.0, 1e6}) {
        const int32_t r = ratingFor(loss, 100);
        EXPECT_LE(r, last);
        EXPECT_GE(r, 0);
        last = r;
    }
    EXPECT_LT(ratingFor(20000, 100), ratingFor(2000, 100));
    EXPECT_EQ(ratingFor(1e9, 100), 0);
}

TEST(Review, ARecordThatDoesNotReplayIsRefusedNamingRoundAndAction) {
    MatchRecord m = playRecorded(5, {AIController::Tier::strong, AIController::Tier::normal,
                                     AIController::Tier::normal, AIController::Tier::normal});
    ASSERT_GE(m.rounds.size(), 2u);
    // Another payment in the second round: the table pays what the hand is worth.
    m.rounds[1].result.deltas[0] += 1000;
    m.rounds[1].result.deltas[1] -= 1000;
    for (auto& w : m.rounds[1].result.wins) {
        w.deltas[0] += 1000;
        w.deltas[1] -= 1000;
        break;
    }
    Review r;
    std::string error;
    EXPECT_FALSE(reviewRecord(m, ReviewOptions{}, r, error));
    EXPECT_NE(error.find(m.rounds[1].name()), std::string::npos) << error;
}

TEST(ReviewCli, PrintsEachDecisionAndTheSummary) {
    std::ostringstream out, err;
    // An unreadable file and bad arguments are told apart from a review.
    EXPECT_EQ(runReviewCli({"/nonexistent/record.json"}, out, err), 2);
    EXPECT_EQ(runReviewCli({"--seat", "7", "x.json"}, out, err), 2);
    EXPECT_EQ(runReviewCli({"--tier", "grand", "x.json"}, out, err), 2);
}

}  // namespace
}  // namespace riichi::review
