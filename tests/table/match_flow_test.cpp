// Match flow: the dealer rotation, the honba count and the last round, over whole
// matches of random seats and on scripted last rounds.
#include <gtest/gtest.h>

#include <numeric>

#include "table/match_runner.hpp"
#include "table_fixture.hpp"

namespace riichi::testing {
namespace {

constexpr PlayerType AI = PlayerType::ai;

TileValue nextWind(TileValue w) {
    return w == TileValue::north ? TileValue::east
                                 : static_cast<TileValue>(static_cast<int32_t>(w) + 1);
}

TEST(MatchFlow, RoundsRotateCountHonbaAndEndAfterTheLastWindsNorthDealer) {
    for (int32_t winds : {1, 2}) {
        const TileValue last_wind = winds == 1 ? TileValue::east : TileValue::south;
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(::testing::Message() << winds << " wind(s), seed " << seed);
            MatchOptions o;
            o.seed = seed;
            o.winds = winds;
            MatchRunner m(o);
            const MatchResult r = m.playMatch();
            ASSERT_TRUE(r.finished) << r.problem;
            ASSERT_FALSE(r.rounds.empty());
            EXPECT_EQ(r.rounds.front().seat_round, TileValue::east);
            EXPECT_EQ(r.rounds.front().table_round, TileValue::east);
            EXPECT_EQ(r.rounds.front().honba_before, 0);
            for (size_t i = 0; i < r.rounds.size(); ++i) {
                const RoundRecord& rr = r.rounds[i];
                SCOPED_TRACE(::testing::Message() << "round " << i);
                EXPECT_EQ(rr.accounting, "");
                EXPECT_EQ(std::accumulate(rr.after.begin(), rr.after.end(), 0) + rr.bet_pool_after,
                          4 * o.starting_points);
                const bool last = rr.seat_round == TileValue::north && rr.table_round == last_wind;
                EXPECT_EQ(last, i + 1 == r.rounds.size()) << "the match ends after this round";
                if (i + 1 == r.rounds.size()) break;

                const RoundRecord& next = r.rounds[i + 1];
                const int32_t dealer = static_cast<int32_t>(rr.seat_round) - 11;
                const bool dealer_stays =
                    rr.winner < 4 ? rr.winner == dealer : rr.tenpai[static_cast<size_t>(dealer)];
                const TileValue seat = dealer_stays ? rr.seat_round : nextWind(rr.seat_round);
                const TileValue table = !dealer_stays && rr.seat_round == TileValue::north
                                            ? nextWind(rr.table_round)
                                            : rr.table_round;
                EXPECT_EQ(next.seat_round, seat);
                EXPECT_EQ(next.table_round, table);
                const bool adds = rr.winner == 4 || rr.winner == dealer;
                EXPECT_EQ(next.honba_before, adds ? rr.honba_before + 1 : 0);
            }
            // Deposits still on the table at the end go to the first-placed seat.
            const RoundRecord& end = r.rounds.back();
            EXPECT_EQ(std::accumulate(r.final_points.begin(), r.final_points.end(), 0),
                      4 * o.starting_points);
            const auto top = std::max_element(end.after.begin(), end.after.end());
            const auto at = static_cast<size_t>(top - end.after.begin());
            EXPECT_EQ(r.final_points[at], end.after[at] + end.bet_pool_after);
        }
    }
}

// ---- the last round, scripted ------------------------------------------------------------

const char* kNorthDealerTenpai = "m5 m6 m7 b2 b3 b4 c6 c7 c8 m8 m8 b7 b8";  // waits b6 b9
const char* kNoten0 = "m1 m2 m3 m4 m5 m6 m7 m8 m9 c1 we ws dr";
const char* kNoten1 = "b1 b2 b3 b4 b5 b6 c4 c5 c6 c7 c8 wn dg";
const char* kNoten2 = "m2 m3 m4 b6 b7 b8 c2 c3 c4 we ww dw wn";

// A round dealt by seat 3 as if the previous round's end had moved the dealer there.
void startNorthRound(TableFixture& f, const Script& s, TileValue table_round, int32_t winds) {
    beginMatch(*f.tc, winds);
    TableAccess::of(*f.tc).seat_round = TileValue::north;
    TableAccess::of(*f.tc).table_round = table_round;
    f.tc->updateDealer();
    f.tc->updateWinds();
    f.arrange(s);
    f.tc->lookAwayMainMenu();
    f.tc->resetTurnState();
    TableAccess::of(*f.tc).current_turn = f.tc->dealerSeat();
    f.tc->toggleBuildWall();
    ASSERT_TRUE(f.runUntil([&] { return f.tc->view().hands_dealt; }, 100));
}

TEST(MatchFlow, TheNorthDealerOfTheLastWindEndsTheMatchEvenWhenItRepeats) {
    struct Case {
        int32_t winds;
        TileValue table_round;
        bool dealer_wins;  // else the round runs out with the dealer tenpai
        bool summary;
    };
    const Case cases[] = {
        {1, TileValue::east, false, true},  {1, TileValue::east, true, true},
        {2, TileValue::south, false, true}, {2, TileValue::south, true, true},
        {2, TileValue::east, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.winds << " wind(s), table wind " << static_cast<int>(c.table_round)
                     << ", dealer " << (c.dealer_wins ? "wins" : "tenpai"));
        TableFixture f({AI, AI, AI, AI});
        Script s;
        s.hands = {kNoten0, kNoten1, kNoten2, kNorthDealerTenpai};
        s.indicators = "wn";
        if (c.dealer_wins) {
            s.draws = "dr wn ww ws b6";  // the dealer's second draw completes its hand
            f.requestDiscards(3, "dr");
            f.requestDiscards(0, "wn");
            f.requestDiscards(1, "ww");
            f.requestDiscards(2, "ws");
            f.hand(3).tutorial_disable_riichi = true;
        } else {
            for (int seat = 0; seat < 4; ++seat) {
                PlayerHand& h = f.hand(seat);
                h.keep_requests = tilesOf(s.hands[static_cast<size_t>(seat)]);
                h.tutorial_disable_riichi = h.tutorial_disable_tsumo = h.tutorial_disable_ron =
                    true;
            }
        }
        startNorthRound(f, s, c.table_round, c.winds);
        EXPECT_EQ(f.ui.summaryPending(), c.summary);
        ASSERT_TRUE(f.runToRoundEnd()) << f.describe();
        EXPECT_EQ(f.tc->settledWinner(), c.dealer_wins ? 3 : 4);
        EXPECT_TRUE(f.tc->settleRound());
        const std::array<int32_t, 4> paid = f.tc->view().points;
        EXPECT_FALSE(f.tc->settleRound()) << "a round is paid once";
        EXPECT_EQ(f.tc->view().points, paid);
        EXPECT_TRUE(f.hand(3).tenpai || c.dealer_wins);
        EXPECT_EQ(f.tc->summaryNext(), c.summary)
            << "the next-round button opens the summary whoever won";
        EXPECT_EQ(f.ui.summaryPending(), c.summary);
        EXPECT_EQ(f.tc->nextRound(), !c.summary);
        EXPECT_EQ(f.tc->view().seat_round, TileValue::north) << "the dealer repeats";
        EXPECT_EQ(f.tc->view().table_round, c.table_round);
        if (c.summary) {
            EXPECT_EQ(f.tc->view().bet_pool, 0) << "the deposits left are paid out";
        }
        f.expectInvariants();
    }
}

TEST(MatchFlow, AMatchTakesItsSetupOnceAndForgetsTheLastOnesSummary) {
    TableFixture f({AI, AI, AI, AI});
    beginMatch(*f.tc, 1);
    TableAccess::of(*f.tc).seat_round = TileValue::north;
    f.tc->updateWinds();
    ASSERT_TRUE(f.tc->summaryNext());

    MatchSetup setup;
    setup.rules = Rules::of(RulePreset::standard);
    setup.winds = 2;
    setup.starting_points = 30000;
    setup.tiers = {AIController::Tier::strong, AIController::Tier::normal,
                   AIController::Tier::expert, AIController::Tier::normal};
    f.tc->startMatch(setup);
    EXPECT_FALSE(f.tc->summaryNext()) << "a new match does not open with the last one's summary";
    EXPECT_EQ(f.tc->view().rules.preset, RulePreset::standard);
    EXPECT_EQ(f.tc->view().points, (std::array<int32_t, 4>{30000, 30000, 30000, 30000}));
    EXPECT_EQ(f.hand(0).ai->tier(), AIController::Tier::strong);
    EXPECT_EQ(f.hand(2).ai->tier(), AIController::Tier::expert);
    TableAccess::of(*f.tc).seat_round = TileValue::north;
    f.tc->updateWinds();
    EXPECT_FALSE(f.tc->isLastRound()) << "two winds: the east wind's north dealer is not last";
    ASSERT_TRUE(f.runUntil([&] { return f.tc->view().hands_dealt; }, 100))
        << "the first wall is built";
}

// Counts what one observer is told, and in which place among the observers.
struct Counting : TableEvents {
    std::vector<std::string>* order = nullptr;
    std::string name;
    int dealt = 0, scored = 0, ended = 0;
    void roundDealt(const TileController&) override {
        ++dealt;
        if (order) order->push_back(name);
    }
    void roundScored(const TileController&, int32_t, bool, int32_t,
                     const std::array<int32_t, 4>&) override {
        ++scored;
    }
    void roundEnded(const TileController&) override { ++ended; }
};

TEST(MatchFlow, EveryObserverIsToldInTheOrderAddedUntilItIsRemoved) {
    MatchOptions o;
    o.seed = 3;
    MatchRunner m(o);
    std::vector<std::string> order;
    Counting a, b;
    a.order = b.order = &order;
    a.name = "a";
    b.name = "b";
    m.table->addObserver(a);
    m.table->addObserver(b);
    m.table->addObserver(a);  // once is enough
    m.playMatch(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a.scored, 1);
    EXPECT_EQ(b.ended, 1);
    m.table->removeObserver(a);
    m.playMatch(1);
    EXPECT_EQ(a.dealt, 1) << "a removed observer hears nothing more";
    EXPECT_EQ(b.dealt, 2);
}

}  // namespace
}  // namespace riichi::testing
