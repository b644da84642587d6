// Riichi (its deposit, ippatsu, double riichi, the riichi discard) and furiten.
#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "table_fixture.hpp"

namespace riichi::testing {
namespace {

constexpr PlayerType AI = PlayerType::ai;

// Tenpai on m2 and m5 from the deal.
const char* kTenpai = "b2 b3 b4 c3 c4 c5 c6 c7 c8 m3 m4 b6 b6";
// Hands far from any wait: they only throw what the scripts ask of them.
const char* kJunk1 = "b1 b4 b7 c2 c5 c8 m6 m9 we ws dw dg dr";
const char* kJunk2 = "b1 b5 b8 c1 c6 c9 m1 m7 m8 we ws dw dg";
const char* kJunk3 = "c2 c3 c4 c6 c7 b7 b8 m6 m7 m8 m9 dg dg";
// The furiten scripts: seat 1 throws m5 (and later m2), seat 2 m2, seat 3 dr.
const char* kThrowsM5 = "b1 b4 b7 c2 c5 c8 m5 m9 we ws dw dg dr";
const char* kThrowsM2 = "b1 b5 b8 c1 c6 c9 m1 m7 m2 we ws dw dg";
const char* kThrowsDr = "c2 c3 c4 c6 c7 b7 b8 m6 m7 m8 m9 dr dr";

TEST(Riichi, AComputerRiichiPaysTheDepositAndItsIppatsuRonCollectsIt) {
    TableFixture f({AI, AI, AI, AI});
    Script s;
    s.hands = {kJunk1, "b2 b3 b4 c3 c4 c5 c6 c7 c8 m3 m4 b6 dr",
               "b1 b7 c1 c9 m1 m9 we ws ww wn dw dr b5", kJunk2};
    s.draws = "wn b6 m2";
    f.requestDiscards(0, "wn");
    f.requestDiscards(2, "m2");
    f.start(s);
    ASSERT_TRUE(f.runUntil([&] { return f.hand(1).riichi && f.tc->view().state == TS::call; }));
    EXPECT_EQ(f.tc->view().bet_pool, 1000);
    EXPECT_EQ(f.tc->view().points[1], 24000);
    EXPECT_TRUE(f.hand(1).ippatsu_possible) << "a computer riichi opens ippatsu";
    EXPECT_TRUE(f.hand(1).double_riichi) << "its first discard, with no call before it";
    EXPECT_EQ(f.tc->visible_tiles->discards[1].back()->toData(), MahjongTileData("dr"))
        << "the riichi discard keeps the hand tenpai";
    EXPECT_TRUE(f.tc->view().riichi_stick_gos[1]->activeSelf());
    f.expectInvariants();

    ASSERT_TRUE(f.runToRoundEnd());
    ASSERT_EQ(f.tc->view().winning_hand, 1);
    const LogicalHand& l = f.hand(1).logic;
    EXPECT_TRUE(l.hasYaku(YakuType::doubleriichi));
    EXPECT_TRUE(l.hasYaku(YakuType::ippatsu));
    EXPECT_TRUE(l.hasYaku(YakuType::tanyao));
    const auto before = f.tc->view().points;
    f.tc->scoreHands(f.tc->settledWinner(), true);
    const int32_t ron = paymentsFor(l.basic_points, false, true).ron;
    EXPECT_EQ(f.tc->view().points[1] - before[1], ron + 1000);
    EXPECT_EQ(f.tc->view().points[2] - before[2], -ron);
    EXPECT_EQ(f.tc->view().bet_pool, 0);
    f.expectInvariants();
}

TEST(Riichi, TheHumanRiichiDiscardMustKeepTenpai) {
    TableFixture f;
    Script s;
    s.hands = {kTenpai, kJunk1, kJunk2, kJunk3};
    s.draws = "we";
    f.start(s);
    ASSERT_TRUE(f.runUntil([&] { return !f.ui.call_buttons.empty(); }));
    ASSERT_EQ(f.ui.call_buttons, std::vector<ButtonCall>{ButtonCall::riichi});
    f.plc(0).takeACall(ButtonCall::riichi);
    ASSERT_TRUE(f.runUntil([&] { return f.tc->view().state == TS::riichi_discard; }, 10));
    EXPECT_TRUE(f.hand(0).double_riichi);
    engine::LogCapture log;
    f.click("b2");
    f.driver->runFrames(3);
    EXPECT_TRUE(log.contains("You would no longer be in tenpai if you removed this tile"));
    EXPECT_TRUE(f.tc->visible_tiles->discards[0].empty());
    f.humanDiscard("we");
    EXPECT_TRUE(f.tc->visible_tiles->discards[0][0]->isSideways());
    EXPECT_EQ(f.tc->view().bet_pool, 1000);
    f.expectInvariants();
}

TEST(Riichi, RefusedWithoutAThousandPoints) {
    TableFixture f;
    Script s;
    s.hands = {kTenpai, kJunk1, kJunk2, kJunk3};
    s.draws = "we";
    engine::LogCapture log;
    f.start(s);
    TableAccess::of(*f.tc).points[0] = 900;  // before the human's first draw
    ASSERT_TRUE(f.runUntil(
        [&] { return f.tc->view().state == TS::discard && f.tc->view().current_turn == 0; }));
    EXPECT_FALSE(f.hand(0).riichi_available);
    EXPECT_TRUE(log.contains("riichi refused: 900 points left"));
}

TEST(Offers, AWinWithoutAYakuIsNotOfferedAndLightsTheIndicator) {
    TableFixture f;
    Script s;
    // Complete on b4 or b7, but no yaku by ron (the dragon is only a pair).
    s.hands = {"b1 b2 b3 c4 c5 c6 m7 m8 m9 dr dr b5 b6", kJunk1, kJunk2, kJunk3};
    s.draws = "we";
    f.start(s);
    MahjongTile* b4 = nullptr;
    for (MahjongTile* t : f.tc->all_tiles)
        if (t->toData() == MahjongTileData("b4") && t->tile_location == TileLocation::wall) b4 = t;
    ASSERT_NE(b4, nullptr);
    engine::LogCapture log;
    EXPECT_FALSE(f.hand(0).checkRon(*b4));
    EXPECT_TRUE(f.ui.valid_no_yaku_shown);
    EXPECT_TRUE(log.contains("analytics event valid_no_yaku"));
    EXPECT_TRUE(log.contains("LOGIC: "));
    // The same hand again is not reported twice.
    log.clear();
    EXPECT_FALSE(f.hand(0).checkRon(*b4));
    EXPECT_FALSE(log.contains("analytics event"));
}

TEST(Offers, TheTutorialSwitchWithdrawsAPonOfferedBesideARonAndLeavesTheRon) {
    TableFixture f;
    Script s;
    // Tanyao on a shanpon wait: seat 1's m5 is both a ron and a pon for the human.
    s.hands = {"b2 b3 b4 c3 c4 c5 c6 c7 c8 m5 m5 b6 b6", kThrowsM5, kJunk2, kJunk3};
    s.draws = "wn";
    f.hand(0).tutorial_disable_riichi = true;
    f.ui.tutorial_disable_calls = true;
    f.requestDiscards(1, "m5");
    f.start(s);
    f.humanDiscard("wn");
    ASSERT_TRUE(f.runUntil([&] { return f.hand(0).ron_available; }));
    f.driver->runFrames(2);
    EXPECT_FALSE(f.hand(0).pon_available);
    EXPECT_TRUE(f.hand(0).ron_available);
    EXPECT_TRUE(f.ui.win_button_shown);
    EXPECT_TRUE(f.ui.call_buttons.empty());
    f.plc(0).delayWinButton();
    ASSERT_TRUE(f.runUntil(
        [&] { return f.tc->view().winning_hand == 0 && f.tc->view().state == TS::win; }));
    EXPECT_TRUE(f.plc(0).win_by_ron);
    f.expectInvariants();
}

// ---- waits after a discard -------------------------------------------------------------

TEST(Discard, EveryWaitOnTheDiscardedKindGoesWithItsRemoval) {
    TableFixture f;
    Script s;
    s.hands = {kTenpai, kJunk1, kJunk2, kJunk3};
    f.start(s);
    PlayerHand& h = f.hand(0);
    // Two waits in a row on the kind thrown, then one that stays.
    h.logic.waits.clear();
    h.logic.removals.clear();
    for (const char* w : {"b6", "b6", "m2"})
        h.logic.waits.push_back(WaitTile(MahjongTileData(w), WaitTile::WaitType::pair));
    for (const char* r : {"c3", "c4", "c5"}) h.logic.removals.push_back(MahjongTileData(r));
    MahjongTile* b6 = h.mahjongTileDataToMahjongTile(MahjongTileData("b6"));
    ASSERT_NE(b6, nullptr);
    h.discardTile(*b6);
    ASSERT_EQ(h.logic.waits.size(), 1u);
    EXPECT_EQ(h.logic.waits[0].tile, MahjongTileData("m2"));
    ASSERT_EQ(h.logic.removals.size(), 1u);
    EXPECT_EQ(h.logic.removals[0], MahjongTileData("c5"));
}

// ---- furiten ---------------------------------------------------------------------------

TEST(Furiten, AWaitInTheSeatsOwnDiscardsBlocksEveryRon) {
    TableFixture f;
    Script s;
    s.hands = {kTenpai, "b1 b4 b7 c2 c5 c8 m2 m9 we ws dw dg dr", kThrowsM2, kThrowsDr};
    s.draws = "m5 ww";  // the human's first draw completes the hand: it passes and throws it
    f.requestDiscards(1, "m2");
    f.start(s);
    ASSERT_TRUE(f.runUntil([&] { return f.hand(0).tsumo_available; }));
    f.plc(0).declineWin();
    ASSERT_TRUE(
        f.runUntil([&] { return !f.ui.call_buttons.empty(); }, 10));  // riichi is still open
    f.plc(0).declineAvailableCall();
    f.humanDiscard("m5");
    EXPECT_TRUE(f.hand(0).furiten);
    EXPECT_TRUE(f.ui.furiten_shown);
    ASSERT_TRUE(f.runUntil([&] { return f.tc->visible_tiles->discards[1].size() == 1; }));
    EXPECT_EQ(f.tc->visible_tiles->discards[1][0]->toData(), MahjongTileData("m2"));
    EXPECT_FALSE(f.hand(0).ron_available) << "m2 is a wait, but m5 lies in the human's pond";
    f.expectInvariants();
}

TEST(Furiten, APassedRonBindsUntilTheSeatsNextDiscard) {
    TableFixture f;
    Script s;
    s.hands = {kTenpai, kThrowsM5, kThrowsM2, kThrowsDr};
    s.draws = "wn ww ww ww wn m2";
    f.hand(0).tutorial_disable_riichi = true;
    f.requestDiscards(1, "m5 m2");
    f.requestDiscards(2, "m2");
    f.requestDiscards(3, "dr");
    f.start(s);
    f.humanDiscard("wn");
    ASSERT_TRUE(f.runUntil([&] { return f.hand(0).ron_available; }));  // seat 1's m5
    f.plc(0).declineWin();
    ASSERT_TRUE(f.runUntil([&] { return f.tc->visible_tiles->discards[2].size() == 1; }));
    f.driver->runFrames(3);
    EXPECT_FALSE(f.hand(0).ron_available) << "seat 2's m2 comes before the human discards again";
    EXPECT_TRUE(f.hand(0).furiten);
    f.humanDiscard("wn");
    EXPECT_FALSE(f.hand(0).isFuriten());
    ASSERT_TRUE(f.runUntil([&] { return f.hand(0).ron_available; })) << f.describe();
    EXPECT_EQ(f.hand(0).stealable_discard->toData(), MahjongTileData("m2"));
    f.expectInvariants();
}

TEST(Furiten, TheIndicatorFollowsTheWaitTheSeatHasNotAnotherDiscards) {
    TableFixture f;
    Script s;
    // Waits m3, m6, m9. The first m4 drawn is thrown; with the second, throwing m5 would
    // wait on m4 and dr (furiten), but the hand still has its first wait.
    s.hands = {"m1 m2 m3 m4 m5 m6 m7 m8 b2 b3 b4 dr dr", kJunk1, kJunk2, kJunk3};
    s.draws = "m4 ww ww ww m4";
    s.indicators = "ww";
    f.hand(0).tutorial_disable_riichi = true;
    f.start(s);
    f.humanDiscard("m4");
    ASSERT_TRUE(
        f.runUntil([&] { return f.tc->view().current_turn == 0 && f.hand(0).tiles.size() == 14; }));
    EXPECT_FALSE(f.ui.furiten_shown);
    EXPECT_FALSE(f.hand(0).furiten);
    f.humanDiscard("m5");
    EXPECT_TRUE(f.ui.furiten_shown) << "now the wait is m4 and dr, with m4 in the pond";
}

TEST(Furiten, ARiichiHandThatPassesAWinIsFuritenForTheRound) {
    TableFixture f;
    Script s;
    s.hands = {kTenpai, kThrowsM5, kThrowsM2, kThrowsDr};
    s.draws = "wn ww ww ww wn m2";
    f.requestDiscards(1, "m5 m2");
    f.requestDiscards(2, "m2");
    f.requestDiscards(3, "dr");
    f.start(s);
    ASSERT_TRUE(f.runUntil([&] { return !f.ui.call_buttons.empty(); }));
    f.plc(0).takeACall(ButtonCall::riichi);
    f.humanDiscard("wn");
    ASSERT_TRUE(f.runUntil([&] { return f.hand(0).ron_available; }));  // seat 1's m5
    f.plc(0).declineWin();
    // The human's drawn tile goes out by itself; then seat 1 throws the other wait.
    ASSERT_TRUE(f.runUntil([&] { return f.tc->visible_tiles->discards[1].size() == 2; }));
    f.driver->runFrames(3);
    EXPECT_FALSE(f.hand(0).ron_available);
    EXPECT_EQ(f.tc->visible_tiles->discards[0].size(), 2u);
    EXPECT_TRUE(f.hand(0).furiten);
    f.expectInvariants();
}

}  // namespace
}  // namespace riichi::testing
