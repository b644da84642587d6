// Liability (pao): the seat whose discard gave big three dragons its third set pays.
#include <gtest/gtest.h>

#include "table_fixture.hpp"

namespace riichi::testing {
namespace {

constexpr PlayerType AI = PlayerType::ai;

void acceptCalls(PlayerHand& h) {
    h.ai->behaviour = AIController::Behaviour::evaluator;
    h.ai->evaluator_call = [](AIController&) { return 1; };
    h.ai->evaluator_discard = nullptr;
}

// Seat 1 pons the dealer's white dragon, then seat 2's green and red ones, and waits on
// c5 alone: by tsumo, or on seat 3's c5.
TEST(Pao, TheSeatThatFedTheThirdDragonPaysATsumoAndHalfARon) {
    struct Case {
        RulePreset rules;
        bool ron;
        std::array<int32_t, 4> deltas;
    };
    const Case cases[] = {
        {RulePreset::standard, false, {0, 32000, -32000, 0}},
        {RulePreset::standard, true, {0, 32000, -16000, -16000}},
        {RulePreset::classic, false, {-16000, 32000, -8000, -8000}},
        {RulePreset::classic, true, {0, 32000, 0, -32000}},
    };
    for (const Case& c : cases) {
        TableFixture f({AI, AI, AI, AI});
        f.useRules(c.rules);
        Script s;
        s.hands = {
            "dw b4 b7 c1 c4 c8 m1 m4 m8 we ww wn ws", "dw dw dg dg dr dr b1 b2 b3 c5 m6 m7 m8",
            "dg dr b5 b8 c3 c6 m3 m6 m9 we ww c9 b2", "b3 b6 c1 c4 c7 m2 m5 m9 ws wn dw b7 c8"};
        s.draws = std::string("b9 c9 m9 wn ") + (c.ron ? "c5" : "b8") + " ws c5";
        f.requestDiscards(0, "dw ws");
        f.requestDiscards(1, "m6 m7 m8");
        f.requestDiscards(2, "dg dr wn");
        f.requestDiscards(3, c.ron ? "c5" : "b8");
        acceptCalls(f.hand(1));
        f.start(s);
        ASSERT_TRUE(f.runToRoundEnd()) << f.describe();
        ASSERT_EQ(f.tc->settledWinner(), 1) << f.describe();
        EXPECT_TRUE(f.hand(1).logic.yakuman.contains(YakumanType::daisangen));
        EXPECT_EQ(f.tc->liableSeat(1), c.rules == RulePreset::standard ? 2 : kNoSeat);
        const auto before = f.tc->view().points;
        f.tc->settleRound();
        std::array<int32_t, 4> d{};
        for (size_t i = 0; i < 4; ++i) d[i] = f.tc->view().points[i] - before[i];
        EXPECT_EQ(d, c.deltas) << presetName(c.rules) << (c.ron ? " ron" : " tsumo");
        f.expectInvariants();
    }
}

}  // namespace
}  // namespace riichi::testing
