// Several rons on one discard: under Standard every winner is paid by the discarder (the
// honba and the deposits go to the first in turn order from it) and three end the round;
// under Classic the first in turn order takes the tile alone.
#include <gtest/gtest.h>

#include "table_fixture.hpp"

namespace riichi::testing {
namespace {

constexpr PlayerType AI = PlayerType::ai;
constexpr PlayerType HUMAN = PlayerType::human;

// Hands waiting on m5 (the first two tanyao and pinfu: 2,000 from a seat, 2,900 for the
// dealer), the discarder's and one that waits on nothing.
constexpr const char* kWaitsM2M5 = "b2 b3 b4 c3 c4 c5 c6 c7 c8 m3 m4 b6 b6";
constexpr const char* kWaitsM5M8 = "c2 c3 c4 b3 b4 b5 c6 c7 c8 b8 b8 m6 m7";
constexpr const char* kWaitsM5 = "b4 b5 b6 c4 c5 c6 m2 m3 m4 b7 b7 m4 m6";
constexpr const char* kThrowsM5 = "b2 b5 b8 c2 c5 c8 m1 m4 m7 we ws ww m5";
constexpr const char* kNoWait = "b1 b4 b7 c2 c5 c8 m3 m6 m9 we ws dw dg";

void noRiichi(TableFixture& f) {
    for (int i = 0; i < 4; ++i) f.hand(i).tutorial_disable_riichi = true;
}

// Two honba and one deposit on the table; the human (seat 0, when it plays) presses
// the win button when its ron is offered.
TEST(SeveralRons, EveryWinnerIsPaidByTheDiscarderTheFirstTakesHonbaAndDeposits) {
    struct Case {
        const char* name;
        RulePreset rules;
        bool human;
        std::array<const char*, 4> hands;
        int32_t discarder;
        std::vector<int32_t> winners;  // in turn order from the discarder
        std::array<int32_t, 4> deltas;
        int32_t next_dealer, next_honba;
    };
    const Case cases[] = {
        {"two seats win",
         RulePreset::standard,
         false,
         {kNoWait, kThrowsM5, kWaitsM2M5, kWaitsM5M8},
         1,
         {2, 3},
         {0, -4600, 3600, 2000},
         1,
         0},
        {"the first alone under classic",
         RulePreset::classic,
         false,
         {kNoWait, kThrowsM5, kWaitsM2M5, kWaitsM5M8},
         1,
         {2},
         {0, -2600, 3600, 0},
         1,
         0},
        {"the dealer wins second and repeats",
         RulePreset::standard,
         false,
         {kWaitsM5M8, kNoWait, kThrowsM5, kWaitsM2M5},
         2,
         {3, 0},
         {2900, 0, -5500, 3600},
         0,
         3},
        {"the human dealer wins second",
         RulePreset::standard,
         true,
         {kWaitsM5M8, kNoWait, kThrowsM5, kWaitsM2M5},
         2,
         {3, 0},
         {2900, 0, -5500, 3600},
         0,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableFixture f({c.human ? HUMAN : AI, AI, AI, AI});
        f.useRules(c.rules);
        Script s;
        s.hands = {c.hands[0], c.hands[1], c.hands[2], c.hands[3]};
        s.draws = "dr dr dr";
        s.indicators = "wn";  // dora: the east wind, which no winner holds
        for (int seat = c.human ? 1 : 0; seat < c.discarder; ++seat) f.requestDiscards(seat, "dr");
        f.requestDiscards(c.discarder, "m5");
        f.start(s);
        noRiichi(f);
        f.ui.tutorial_disable_calls = true;
        TableAccess::of(*f.tc).honba = 2;
        TableAccess::of(*f.tc).bet_pool = 1000;
        TableAccess::of(*f.tc).points[1] -= 1000;
        if (c.human) {
            f.humanDiscard("dr");
            ASSERT_TRUE(f.runUntil([&] { return f.hand(0).ron_available; })) << f.describe();
            f.plc(0).delayWinButton();
        }
        ASSERT_TRUE(f.runToRoundEnd()) << f.describe();
        std::vector<int32_t> won = {f.tc->settledWinner()};
        for (const TileController::ExtraWin& w : f.tc->extraWins()) won.push_back(w.seat);
        EXPECT_EQ(won, c.winners);
        // The end-of-round panel shows each winner, in the same order.
        EXPECT_EQ(f.ui.sprite_hands.size(), c.winners.size());
        const auto before = f.tc->view().points;
        f.tc->settleRound();
        std::array<int32_t, 4> d{};
        for (size_t i = 0; i < 4; ++i) d[i] = f.tc->view().points[i] - before[i];
        EXPECT_EQ(d, c.deltas);
        EXPECT_EQ(f.tc->view().bet_pool, 0);
        f.expectInvariants();
        f.ui.pressNextRound(*f.tc);
        EXPECT_EQ(f.tc->dealerSeat(), c.next_dealer);
        EXPECT_EQ(f.tc->view().honba, c.next_honba);
        EXPECT_TRUE(f.tc->extraWins().empty());
    }
}

// The dealer throws m5 to three waiting seats.
TEST(SeveralRons, ThreeRonsAreAnAbortiveDrawUnderStandard) {
    for (const RulePreset preset : {RulePreset::classic, RulePreset::standard}) {
        SCOPED_TRACE(presetName(preset));
        TableFixture f({AI, AI, AI, AI});
        f.useRules(preset);
        Script s;
        s.hands = {"m5 b4 b7 c2 c5 c8 m9 we ws ww wn dw dg", kWaitsM2M5, kWaitsM5M8, kWaitsM5};
        s.draws = "dr";
        s.indicators = "wn";
        f.requestDiscards(0, "m5");
        f.start(s);
        noRiichi(f);
        TableAccess::of(*f.tc).honba = 1;
        ASSERT_TRUE(f.runToRoundEnd()) << f.describe();
        const auto before = f.tc->view().points;
        f.tc->settleRound();
        if (preset == RulePreset::standard) {
            EXPECT_EQ(f.tc->view().abortive_draw, AbortiveDraw::three_rons);
            EXPECT_EQ(f.tc->settledWinner(), kNoSeat);
            EXPECT_TRUE(f.ui.sprite_hands.empty());
            EXPECT_EQ(f.tc->view().points, before);
        } else {
            EXPECT_EQ(f.tc->settledWinner(), 1);
            EXPECT_EQ(f.tc->view().points[1] - before[1], 2300);
        }
        f.expectInvariants();
        f.ui.pressNextRound(*f.tc);
        // The abortive draw keeps the deal and adds a honba; a seat's win moves it on.
        EXPECT_EQ(f.tc->dealerSeat(), preset == RulePreset::standard ? 0 : 1);
        EXPECT_EQ(f.tc->view().honba, preset == RulePreset::standard ? 2 : 0);
    }
}

}  // namespace
}  // namespace riichi::testing
