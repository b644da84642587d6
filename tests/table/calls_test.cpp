// Claims on discards and drawn tiles: precedence, melds, kans and robbing a quad.
#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "table_fixture.hpp"

namespace riichi::testing {
namespace {

// A computer seat that says yes to every call it is asked about.
void acceptCalls(PlayerHand& h) {
    // The stub returns 1 without looking at the controller, so it can't prefer one call over
    // another. When several seats or several calls compete for a tile, the table's own precedence
    // decides the outcome, and that is what these tests measure.
    h.ai->behaviour = AIController::Behaviour::evaluator;
    h.ai->evaluator_call = [](AIController&) { return 1; };
    h.ai->evaluator_discard = nullptr;  // discards stay scripted
}

constexpr PlayerType AI = PlayerType::ai;

TEST(Calls, TwoRonsOnOneDiscardGoToTheFirstSeatInTurnOrder) {
    TableFixture f({AI, AI, AI, AI});
    Script s;
    s.hands = {"b1 b4 b7 c2 c5 c8 m3 m6 m9 we ws dw dg",   // dealer, no use
               "b1 b9 c1 c9 m1 m8 we ws ww wn dw dg m5",   // throws m5 at once
               "b2 b3 b4 c3 c4 c5 c6 c7 c8 m3 m4 b6 b6",   // waits m2 m5
               "c2 c3 c4 b3 b4 b5 c6 c7 c8 b8 b8 m6 m7"};  // waits m5 m8
    // Draws go out in turn order: the dealer takes the first dr and throws it back, then seat 1
    // takes the second and throws the m5 it was dealt. That m5 completes 3-4 for seat 2 and 6-7
    // for seat 3 at the same moment.
    s.draws = "dr dr";
    f.requestDiscards(0, "dr");
    f.requestDiscards(1, "m5");
    f.start(s);
    ASSERT_TRUE(f.runToRoundEnd());
    EXPECT_EQ(f.tc->view().winning_hand, 2);  // seat 2 plays before seat 3 after seat 1
    EXPECT_TRUE(f.plc(2).win_by_ron);
    EXPECT_FALSE(f.hand(3).ron_taken);
    EXPECT_EQ(f.tc->view().ron_discarder, 1);
    EXPECT_EQ(f.ui.win_banner, "WINNER CORVAN");
    f.expectInvariants();
    // This must be a copy, because scoreHands changes the points and the checks below compare
    // against the state before payment.
    const auto before = f.tc->view().points;
    f.tc->scoreHands(f.tc->settledWinner(), true);
    EXPECT_GT(f.tc->view().points[2], before[2]);
    // The discarder alone pays: seat 1 loses exactly what seat 2 gains, and seat 3 stays level
    // although it was waiting on the same tile.
    EXPECT_EQ(f.tc->view().points[1] - before[1], -(f.tc->view().points[2] - before[2]));
    EXPECT_EQ(f.tc->view().points[3], before[3]);
    f.expectInvariants();
}

TEST(Calls, PonBeatsChiOnTheSameDiscard) {
    TableFixture f({AI, AI, AI, AI});
    Script s;
    s.hands = {"m5 b4 b7 c2 c5 c8 m9 we ws ww wn dw dg",  // throws m5
               "m4 m6 b1 b9 c1 c9 m1 we ws ww wn dw dg",  // could chi m5
               "m5 m5 b2 b3 c3 c4 c6 c7 b6 b8 m1 m9 dr",  // pons m5
               "b1 b4 b7 c2 c5 c8 m3 m6 m9 we ws dw dr"};
    s.draws = "dg";
    f.requestDiscards(0, "m5");
    f.requestDiscards(2, "dr");
    // Both seats say yes, so seat 1 ends without a meld because the pon outranks its chi, not
    // because it passed. Seat 1 is next in turn after the discarder, which is what makes its chi
    // possible at all.
    acceptCalls(f.hand(1));
    acceptCalls(f.hand(2));
    f.start(s);
    // The run stops as soon as the meld exists, so the checks below see seat 2 before its discard:
    // 13 dealt tiles less the two m5 from its hand leave 11.
    ASSERT_TRUE(f.runUntil([&] { return !f.hand(2).melds.empty(); }, 100000));
    EXPECT_TRUE(f.hand(1).melds.empty());
    EXPECT_EQ(f.tc->view().current_turn, 2);
    EXPECT_EQ(f.tc->view().state, TS::discard);
    const Meld& m = *f.hand(2).melds[0];
    EXPECT_EQ(TableFixture::meldTiles(m), "m5 m5 m5");
    EXPECT_TRUE(m.open);
    EXPECT_TRUE(f.hand(2).open);
    EXPECT_TRUE(f.hand(0).tiles_called_from);
    EXPECT_EQ(f.tc->visible_tiles->ghost_tiles.size(), 1u);
    EXPECT_EQ(f.hand(2).tiles.size(), 11u);
    // The claimer discards without drawing.
    ASSERT_TRUE(f.runUntil([&] { return f.tc->visible_tiles->discards[2].size() == 1; }, 100000));
    EXPECT_EQ(f.tc->visible_tiles->discards[2][0]->toData(), MahjongTileData("dr"));
    // 136 tiles less 14 in the dead wall and 52 dealt leave 70, and the dealer's draw makes 69. A
    // draw by the claiming seat would show here as 68.
    EXPECT_EQ(f.tc->wall->liveTilesLeft(), 69);
    f.expectInvariants();
}

TEST(Calls, HumanChiChoosesItsShapeByTappingTheHand) {
    TableFixture f;
    Script s;
    s.hands = {"m3 m4 m6 m7 b1 b4 b7 c2 c5 c8 we ws dw", "b1 b9 c1 c9 m1 m9 we ws ww wn dw dg b5",
               "b2 b3 c3 c4 c6 c7 b6 b8 m1 m9 dr dr c1", "b1 b4 b7 c2 c5 c8 m2 m8 m9 we ws dw dr"};
    // One tile for each seat in turn: the human gets dg, seats 1 and 2 get wn, and seat 3 gets the
    // m5. Seat 3 plays just before seat 0, so the human may chi its discard.
    s.draws = "dg wn wn m5";
    f.requestDiscards(1, "wn");
    f.requestDiscards(2, "wn");
    f.requestDiscards(3, "m5");
    f.start(s);
    f.humanDiscard("dg");
    ASSERT_TRUE(f.runUntil([&] { return f.ui.call_buttons.size() == 1; }, 100000));
    EXPECT_EQ(f.ui.call_buttons[0], ButtonCall::chi);
    EXPECT_TRUE(f.ui.decline_button_shown);
    // With m3 m4 m6 m7 in hand, m5 fits three runs: 3-4-5, 4-5-6 and 5-6-7. The choice counts from
    // 1, so the single tap below moves it to 2, the middle run.
    EXPECT_EQ(f.hand(0).numChiAvailable(f.hand(0).stealable_discard), 3);
    EXPECT_EQ(f.hand(0).chi_choice, 1);
    EXPECT_EQ(f.ui.chi_scrolling_requests, 1);
    f.click("b1");  // a tap on the hand picks the next shape, it does not discard
    f.driver->step();
    EXPECT_EQ(f.hand(0).chi_choice, 2);
    // The one discard is the dg from the first turn, so the tapped b1 has not left the hand.
    EXPECT_EQ(f.tc->visible_tiles->discards[0].size(), 1u);
    f.plc(0).takeACall(ButtonCall::chi);
    ASSERT_TRUE(f.runUntil([&] { return !f.hand(0).melds.empty(); }, 100));
    EXPECT_EQ(TableFixture::meldTiles(*f.hand(0).melds[0]), "m4 m5 m6");  // the middle shape
    EXPECT_EQ(f.tc->view().current_turn, 0);
    EXPECT_EQ(f.tc->view().state, TS::discard);
    EXPECT_EQ(f.settings.record(RecordIndex::tiles_stolen), 1);
    EXPECT_TRUE(f.ui.call_buttons.empty());
    f.expectInvariants();
}

}  // namespace
}  // namespace riichi::testing

namespace riichi::testing {
namespace {

TEST(Kans, ClosedKanOfADealtQuadThenReplacementAndNewIndicator) {
    TableFixture f({AI, AI, AI, AI});
    Script s;
    s.hands = {"c9 c9 c9 c9 b1 b4 b7 c2 c5 m3 m6 we dw", "b1 b9 c1 m1 m8 we ws ww wn dw dg m5 b2",
               "b2 b3 b4 c3 c4 c6 c7 b6 b8 m1 m9 dr dr", "b1 b4 b7 c2 c5 c8 m2 m8 m9 we ws dw dr"};
    s.draws = "b9";  // not the quad's kind: the kan is still made from the dealt four
    s.indicators = "m1 m2";
    // The ww is dealt to seat 0 neither at the start nor as its draw, so finding it in the hand
    // later shows that the replacement was drawn. The scripted discard is dw for the same reason:
    // ww has to stay.
    s.replacements = "ww";
    f.requestDiscards(0, "dw");
    f.start(s);
    ASSERT_TRUE(f.runUntil([&] { return f.tc->visible_tiles->discards[0].size() == 1; }, 100000));
    PlayerHand& h = f.hand(0);
    ASSERT_EQ(h.melds.size(), 1u);
    EXPECT_EQ(TableFixture::meldTiles(*h.melds[0]), "c9 c9 c9 c9");
    EXPECT_FALSE(h.melds[0]->open);
    EXPECT_FALSE(h.open);
    EXPECT_TRUE(h.has_closed_kan);
    // 13 dealt and one drawn make 14; the quad takes four, the replacement adds one and the
    // discard removes one, leaving 10.
    EXPECT_EQ(h.tiles.size(), 10u);
    EXPECT_NE(h.mahjongTileDataToMahjongTile(MahjongTileData("ww")), nullptr);  // the replacement
    EXPECT_EQ(f.tc->wall->doras.size(), 2u);
    EXPECT_EQ(f.tc->wall->liveTilesLeft(), 69);  // a kan does not shorten the live wall
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(f.hand(i).tenhou_possible) << i;
    f.expectInvariants();
}

TEST(Kans, DiscardKanIsTakenBeforePonAndDrawsAReplacement) {
    TableFixture f({AI, AI, AI, AI});
    Script s;
    s.hands = {"b5 b1 b7 c2 c5 c8 m3 m6 m9 we ws dw dg", "b5 b5 b5 c1 c9 m1 m9 we ws ww wn dw dr",
               "b2 b3 c3 c4 c6 c7 b6 b8 m1 m9 dr dr c1", "b1 b4 b7 c2 c5 c8 m2 m8 m9 we ws dw dg"};
    s.draws = "wn";
    // Seat 1 is dealt no m2, so it can throw one only after drawing this replacement. The single
    // entry in the draws is the dealer's, since seat 1 goes from the claim straight to the
    // replacement.
    s.replacements = "m2";
    f.requestDiscards(0, "b5");
    f.requestDiscards(1, "m2");
    acceptCalls(f.hand(1));
    f.start(s);
    ASSERT_TRUE(f.runUntil([&] { return f.tc->visible_tiles->discards[1].size() == 1; }, 100000));
    PlayerHand& h = f.hand(1);
    ASSERT_EQ(h.melds.size(), 1u);
    EXPECT_EQ(TableFixture::meldTiles(*h.melds[0]), "b5 b5 b5 b5");
    EXPECT_TRUE(h.melds[0]->open);
    EXPECT_EQ(f.tc->visible_tiles->discards[1][0]->toData(), MahjongTileData("m2"));
    EXPECT_EQ(f.tc->wall->doras.size(), 2u);
    f.expectInvariants();
}

// The human waits on b5 (b4 b6) when seat 2 adds the fourth b5 to its pon.
Script robbingScript() {
    Script s;
    s.hands = {"c2 c3 c4 c5 c6 c7 m3 m4 m5 b6 b8 b8 dr", "b1 b4 b7 c2 c5 c8 m3 m6 m9 we ws dw dg",
               "b5 b5 c1 c9 m1 m9 we ws ww wn dw dg dr", "b2 b3 b9 c1 c6 c9 m2 m7 m8 ww wn dw dr"};
    // In order: the human draws wn; seat 1 draws b5 and throws it to seat 2's pon; seat 3 draws
    // ws; the human draws b4, which makes the wait on b5; seat 1 draws c9; seat 2 draws the last
    // b5. The pon skips seat 2's first draw, so one more or one fewer entry would shift every
    // later tile to the wrong seat.
    s.draws = "wn b5 ws b4 c9 b5";
    s.replacements = "c1";
    return s;
}

// Plays up to the moment the human is offered the robbery and leaves the answer to the calling
// test. It returns void because the ASSERT macros need that.
void playToTheAddedKan(TableFixture& f) {
    f.requestDiscards(1, "b5 c9");
    f.requestDiscards(2, "we");
    f.requestDiscards(3, "ws");
    acceptCalls(f.hand(2));
    // On drawing b4 the human has a closed tenpai hand; the turn is meant to be a plain discard of
    // dr.
    f.hand(0).tutorial_disable_riichi = true;
    f.start(robbingScript());
    f.humanDiscard("wn");
    // The pon has to be on the table before the last b5 is drawn, since that tile is added to it.
    ASSERT_TRUE(f.runUntil([&] { return !f.hand(2).melds.empty(); }));
    f.humanDiscard("dr");
    ASSERT_TRUE(f.runUntil([&] { return f.hand(0).ron_available; }));
    // The meld already reads as a quad while the ron is still on offer, so code that looks at
    // melds at this point must not take the kan as settled.
    EXPECT_EQ(f.hand(2).melds[0]->meld_type, MeldType::quad);
    EXPECT_TRUE(f.hand(0).chankan_possible);
    EXPECT_TRUE(f.ui.win_button_shown);
    EXPECT_TRUE(f.ui.win_button_ron_face);
}

TEST(Kans, RobbingAnAddedQuadIsARonPaidByTheKanSeat) {
    TableFixture f;
    playToTheAddedKan(f);
    f.plc(0).delayWinButton();
    EXPECT_EQ(f.tc->view().state, TS::win);  // the table stops at once
    f.runUntil([&] { return f.tc->view().state == TS::win_run_once; }, 20);
    // Seats are numbered 0 to 3, so 4 means that no winner is entered yet even though the table
    // has already stopped.
    EXPECT_EQ(f.tc->view().winning_hand, 4) << "the win waits half a second";
    ASSERT_TRUE(f.runUntil(
        [&] { return f.tc->view().winning_hand == 0 && f.tc->view().state == TS::win; }, 40));
    EXPECT_TRUE(f.plc(0).win_by_ron);
    EXPECT_TRUE(f.hand(0).logic.hasYaku(YakuType::chankan));
    EXPECT_TRUE(f.hand(0).logic.hasYaku(YakuType::tanyao));
    EXPECT_EQ(f.ui.win_banner, "YOU WIN");
    EXPECT_EQ(f.settings.record(RecordIndex::wins_by_ron), 1);
    f.expectInvariants();
    const auto before = f.tc->view().points;
    f.tc->scoreHands(f.tc->settledWinner(), true);
    const int32_t gain = f.tc->view().points[0] - before[0];
    // The equality is exact, so nothing beyond the ron payment for the hand's basic points may
    // enter the gain.
    EXPECT_EQ(gain, paymentsFor(f.hand(0).logic.basic_points, true, true).ron);
    EXPECT_EQ(f.tc->view().points[2] - before[2], -gain);
    f.expectInvariants();
}

TEST(Kans, DecliningTheRobberyLeavesTheKanSeatItsReplacementTile) {
    TableFixture f;
    playToTheAddedKan(f);
    f.plc(0).declineWin();
    // The second indicator serves as the sign that the kan went through once the robbery was
    // declined.
    ASSERT_TRUE(f.runUntil([&] { return f.tc->wall->doras.size() == 2; }, 50));
    EXPECT_EQ(f.tc->view().current_turn, 2);
    EXPECT_NE(f.hand(2).mahjongTileDataToMahjongTile(MahjongTileData("c1")), nullptr);
    EXPECT_TRUE(f.hand(0).isFuriten()) << "passing a winning tile";
    f.expectInvariants();
}

}  // namespace
}  // namespace riichi::testing
