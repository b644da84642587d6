// The table under each preset: the abortive draws, kans and the live wall, swap-calling,
// the ronned riichi's deposit, ippatsu after a closed kan, the bust end, and whole
// matches keeping every tile (and exactly one red five per suit) in place.
#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "table/match_runner.hpp"
#include "table_fixture.hpp"

namespace riichi::testing {
namespace {

constexpr PlayerType AI = PlayerType::ai;
constexpr RulePreset kClassic = RulePreset::classic;
constexpr RulePreset kStandard = RulePreset::standard;

// The round's payments and the move to the next round, as the end-of-round buttons do.
void settleAndNext(TableFixture& f) {
    f.tc->settleRound();
    f.ui.pressNextRound(*f.tc);
}

// After an abortive draw nobody has paid, the dealer deals again with one more honba,
// and the deposits wait on the table.
void expectAbortedRound(TableFixture& f, AbortiveDraw kind, int32_t deposits) {
    EXPECT_EQ(f.tc->view().abortive_draw, kind) << f.describe();
    EXPECT_EQ(f.tc->settledWinner(), kNoSeat);
    EXPECT_EQ(f.ui.win_banner, "DRAWN GAME");
    const auto before = f.tc->view().points;
    const int32_t dealer = f.tc->dealerSeat();
    settleAndNext(f);
    EXPECT_EQ(f.tc->view().points, before);
    EXPECT_EQ(f.tc->view().bet_pool, deposits);
    EXPECT_EQ(f.tc->view().honba, 1);
    EXPECT_EQ(f.tc->dealerSeat(), dealer);
    EXPECT_EQ(f.tc->view().abortive_draw, AbortiveDraw::none);
    f.expectInvariants();
}

// ---- nine terminals ------------------------------------------------------------------------

TEST(AbortiveDraws, NineTerminalsOnTheFirstDrawEndTheRoundForAPoorHand) {
    struct Case {
        RulePreset rules;
        const char* draw;
        bool aborted;
    };
    // The dealer holds eight different terminals and honours.
    for (const Case& c :
         {Case{kStandard, "dr", true}, Case{kStandard, "b5", false}, Case{kClassic, "dr", false}}) {
        TableFixture f({AI, AI, AI, AI});
        f.useRules(c.rules);
        Script s;
        s.hands = {
            "b1 b9 c1 c9 m1 m9 we ws b2 b3 b4 c2 c3", "b2 b3 b5 b6 b8 c7 c8 m3 m4 m6 m7 wn dw",
            "b2 b3 b5 b6 b8 c7 c8 m3 m4 m6 m7 wn dg", "b6 b7 b8 c4 c5 c6 m4 m5 m6 m7 m8 c7 c8"};
        s.draws = c.draw;
        f.requestDiscards(0, "b2");
        f.start(s);
        ASSERT_TRUE(f.runUntil([&] {
            return f.tc->view().state == TS::win || !f.tc->visible_tiles->discards[0].empty();
        })) << f.describe();
        EXPECT_EQ(f.tc->view().state == TS::win, c.aborted) << c.draw;
        if (c.aborted) expectAbortedRound(f, AbortiveDraw::nine_terminals, 0);
    }
}

TEST(AbortiveDraws, TheHumanDeclaresNineTerminalsWithItsOwnButton) {
    TableFixture f;
    f.useRules(kStandard);
    Script s;
    s.hands = {"b1 b9 c1 c9 m1 m9 we ws b2 b3 b4 c2 c3", "b2 b3 b5 b6 b8 c7 c8 m3 m4 m6 m7 wn dw",
               "b2 b3 b5 b6 b8 c7 c8 m3 m4 m6 m7 wn dg", "b6 b7 b8 c4 c5 c6 m4 m5 m6 m7 m8 c7 c8"};
    s.draws = "dr";
    f.start(s);
    ASSERT_TRUE(f.runUntil([&] { return !f.ui.call_buttons.empty(); }, 1000)) << f.describe();
    EXPECT_EQ(f.ui.call_buttons, std::vector<ButtonCall>{ButtonCall::nine_terminals});
    f.plc(0).takeACall(ButtonCall::nine_terminals);
    ASSERT_TRUE(f.runToRoundEnd(100));
    expectAbortedRound(f, AbortiveDraw::nine_terminals, 0);
}

// ---- four winds ----------------------------------------------------------------------------

TEST(AbortiveDraws, FourOfOneWindOnTheFirstGoRound) {
    for (const char* last : {"we", "ws"}) {
        TableFixture f({AI, AI, AI, AI});
        f.useRules(kStandard);
        Script s;
        s.hands = {
            "we b1 b4 b7 c2 c5 c8 m3 m6 m9 ws dw dg", "we b2 b5 b8 c3 c6 c9 m1 m4 m7 ww dr dg",
            "we b3 b6 b9 c1 c4 c7 m2 m5 m8 wn dw dr", "we b1 b4 b7 c2 c5 c8 m3 m6 m9 ws ww wn"};
        s.draws = "b9 c9 m9 b9 c9";
        for (int seat = 0; seat < 3; ++seat) f.requestDiscards(seat, "we");
        f.requestDiscards(3, last);
        f.requestDiscards(0, "b9");
        f.start(s);
        ASSERT_TRUE(f.runUntil([&] {
            return f.tc->view().state == TS::win || f.tc->visible_tiles->discards[0].size() == 2;
        })) << f.describe();
        if (std::string(last) == "we") {
            expectAbortedRound(f, AbortiveDraw::four_winds, 0);
        } else {
            EXPECT_NE(f.tc->view().state, TS::win) << "three east winds and a south wind play on";
        }
    }
}

// ---- four riichi ---------------------------------------------------------------------------

TEST(AbortiveDraws, TheFourthRiichiEndsTheRoundAndTheDepositsStay) {
    for (const bool fourth : {true, false}) {
        TableFixture f({AI, AI, AI, AI});
        f.useRules(kStandard);
        Script s;
        // Each waits on a wind of its own and throws the red dragon it draws.
        s.hands = {
            "b1 b2 b3 b4 b5 b6 b7 b8 b9 c1 c2 c3 we", "m1 m2 m3 m4 m5 m6 m7 m8 m9 c4 c5 c6 ws",
            "b1 b2 b3 b4 b5 b6 b7 b8 b9 c7 c8 c9 ww", "m1 m2 m3 m4 m5 m6 m7 m8 m9 c1 c2 c3 wn"};
        s.draws = "dr dr dr dr m1";
        for (int seat = 0; seat < 4; ++seat) f.requestDiscards(seat, "dr");
        f.hand(3).tutorial_disable_riichi = !fourth;
        f.start(s);
        ASSERT_TRUE(f.runUntil([&] {
            return f.tc->view().state == TS::win || f.tc->wall->liveTilesLeft() < 66;
        })) << f.describe();
        if (fourth) {
            EXPECT_EQ(f.tc->view().bet_pool, 4000);
            expectAbortedRound(f, AbortiveDraw::four_riichi, 4000);
        } else {
            EXPECT_NE(f.tc->view().state, TS::win) << "three riichi play on";
            EXPECT_EQ(f.tc->view().bet_pool, 3000);
        }
    }
}

// ---- kans ----------------------------------------------------------------------------------

// Two seats make two closed kans each from the quads they were dealt.
TEST(Kans, FourKansByTwoSeatsEndTheRoundWhereEachKanShortensTheLiveWall) {
    struct Case {
        RulePreset rules;
        bool aborted;
        int live;  // after both seats' draws and kans
    };
    for (const Case& c : {Case{kStandard, true, 64}, Case{kClassic, false, 68}}) {
        TableFixture f({AI, AI, AI, AI});
        f.useRules(c.rules);
        Script s;
        s.hands = {
            "b1 b1 b1 b1 b2 b2 b2 b2 c4 c7 m2 m5 m8", "c1 c1 c1 c1 c2 c2 c2 c2 b5 b8 m3 m6 m9",
            "b3 b4 b6 c3 c5 c8 m1 m4 m7 dw dg dr b9", "b3 b6 b9 c3 c6 c9 m2 m4 m8 dw dg dr b7"};
        s.draws = "b9 b9 m1 m1";
        s.replacements = "we ws ww wn";
        f.requestDiscards(0, "we");
        f.requestDiscards(1, "ww");
        f.start(s);
        ASSERT_TRUE(f.runUntil([&] {
            return f.tc->view().state == TS::win || f.tc->visible_tiles->discards[1].size() == 1;
        })) << f.describe();
        ASSERT_TRUE(f.runUntil([&] {
            return f.tc->view().state == TS::win || f.tc->visible_tiles->discards[2].size() == 1;
        })) << f.describe();
        EXPECT_EQ(f.hand(0).melds.size(), 2u);
        EXPECT_EQ(f.hand(1).melds.size(), 2u);
        if (c.aborted) {
            EXPECT_EQ(f.tc->wall->liveTilesLeft(), c.live);
            expectAbortedRound(f, AbortiveDraw::four_kans, 0);
        } else {
            EXPECT_EQ(f.tc->wall->liveTilesLeft(), c.live - 1);  // seat 2 has drawn too
            EXPECT_NE(f.tc->view().state, TS::win);
        }
    }
}

// The live wall after one to four shortenings: that many fewer draws, and the last of
// them is still known as the last.
TEST(Kans, TheLiveWallGivesUpItsLastTilesOneByOne) {
    for (int kans = 0; kans <= 4; ++kans) {
        TableFixture f({AI, AI, AI, AI});
        WallController& w = *f.tc->wall;
        for (MahjongTile* t : f.tc->mahjong_deck) w.addTile(*t);
        w.breakWall();
        for (int k = 0; k < 52; ++k) ASSERT_NE(w.getNextTile(), nullptr);  // the deal
        for (int k = 0; k < kans; ++k) {
            ASSERT_NE(w.deadWallDraw(), nullptr);
            w.nullifyDeadWallDraw();
            w.shortenLiveWall();
        }
        EXPECT_EQ(w.liveTilesLeft(), 70 - kans);
        int draws = 0;
        bool last_seen = false;
        while (w.getNextTile()) {
            ++draws;
            const bool last = w.isLastTile();
            EXPECT_EQ(last, draws == 70 - kans) << kans << " kans, draw " << draws;
            last_seen = last_seen || last;
        }
        EXPECT_EQ(draws, 70 - kans);
        EXPECT_TRUE(last_seen);
    }
}

// ---- swap-calling --------------------------------------------------------------------------

TEST(SwapCalling, AfterAChiNeitherTheCalledTileNorTheRunsOtherEndMayGo) {
    for (const RulePreset rules : {kStandard, kClassic}) {
        TableFixture f;
        f.useRules(rules);
        Script s;
        s.hands = {
            "c3 c4 c5 c6 b1 b4 b7 m2 m8 we ws dw dg", "b2 b3 b5 b6 b8 c7 c8 m3 m4 m6 m7 wn dw",
            "b2 b3 b5 b6 b8 c7 c8 m3 m4 m6 m7 wn dg", "b2 b3 b6 b8 b9 c1 c2 c7 m3 m4 m6 m7 c3"};
        s.draws = "dr m9 m9 m9";
        f.requestDiscards(1, "wn");
        f.requestDiscards(2, "wn");
        f.requestDiscards(3, "c3");
        f.start(s);
        f.humanDiscard("dr");
        ASSERT_TRUE(f.runUntil([&] { return !f.ui.call_buttons.empty(); })) << f.describe();
        ASSERT_EQ(f.ui.call_buttons, std::vector<ButtonCall>{ButtonCall::chi});
        f.plc(0).takeACall(ButtonCall::chi);
        ASSERT_TRUE(f.runUntil([&] { return !f.hand(0).melds.empty(); }, 100));
        ASSERT_EQ(TableFixture::meldTiles(*f.hand(0).melds[0]), "c3 c4 c5");
        // A tap while the meld is still being laid out is not a discard.
        ASSERT_TRUE(f.runUntil([&] { return f.tc->view().master_animation_list.idle(); }, 100));
        for (const char* swap : {"c6", "c3"}) {
            engine::LogCapture log;
            f.click(swap);
            for (int k = 0; k < 10; ++k) f.driver->step();
            EXPECT_EQ(f.tc->visible_tiles->discards[0].size(), rules == kStandard ? 1u : 2u)
                << swap << " under " << presetName(rules) << f.describe();
            EXPECT_EQ(log.contains("would swap the tile just called"), rules == kStandard);
            if (rules == kClassic) break;  // the swap went out
        }
        if (rules == kStandard) {
            f.humanDiscard("b1");
            EXPECT_TRUE(f.hand(0).swap_forbidden.empty());
        }
        f.expectInvariants();
    }
}

// A computer seat chis c3 with c4 c5 holding another c3 and two c6: its random discard
// after the call is never one of them.
TEST(SwapCalling, AComputerSeatsDiscardAfterItsCallIsNoSwap) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        TableFixture f({AI, AI, AI, AI}, seed);
        f.useRules(kStandard);
        Script s;
        s.hands = {
            "c3 b4 b7 c2 c8 m3 m6 m9 we ws ww wn dg", "c3 c4 c5 c6 c6 b1 b4 b7 m2 m8 we ws dw",
            "b2 b3 b5 b6 b8 c7 c8 m3 m4 m6 m7 wn dw", "b2 b3 b6 b8 b9 c1 c2 c7 m3 m4 m6 m7 dr"};
        s.draws = "dr";
        f.requestDiscards(0, "c3");
        PlayerHand& chier = f.hand(1);
        chier.ai->behaviour = AIController::Behaviour::evaluator;
        chier.ai->evaluator_call = [](AIController&) { return 1; };
        chier.ai->evaluator_discard = nullptr;  // the random rule, which must skip the swaps
        f.start(s);
        ASSERT_TRUE(f.runUntil([&] { return f.tc->visible_tiles->discards[1].size() == 1; }))
            << f.describe();
        ASSERT_EQ(chier.melds.size(), 1u) << "seed " << seed;
        const MahjongTileData thrown = f.tc->visible_tiles->discards[1][0]->toData();
        EXPECT_FALSE(thrown == T("c3") || thrown == T("c6")) << "seed " << seed;
    }
}

// ---- riichi deposits, ippatsu, the bust ---------------------------------------------------

// Seat 1 declares riichi throwing m1; seat 2's pinfu rons it.
TEST(RiichiDeposit, ARiichiWhoseDeclaringTileIsRonnedIsNotMade) {
    struct Case {
        RulePreset rules;
        int32_t riichi_seat, winner, pool_before_scoring;
    };
    for (const Case& c : {Case{kStandard, 24000, 26000, 0}, Case{kClassic, 23000, 27000, 1000}}) {
        TableFixture f({AI, AI, AI, AI});
        f.useRules(c.rules);
        Script s;
        s.hands = {
            "b1 b4 b7 c2 c5 c8 m3 m6 m9 we ws dw dg", "b1 b2 b3 b4 b5 b6 b7 b8 b9 c1 c2 c3 we",
            "m2 m3 c4 c5 c6 c7 c8 c9 b6 b7 b8 b9 b9", "b2 b5 b8 c3 c6 c9 m4 m7 wn ww dg dr dw"};
        s.draws = "wn m1";
        s.indicators = "b2";  // the dora is b3: nobody's
        f.requestDiscards(0, "dg");
        f.requestDiscards(1, "m1");
        f.start(s);
        ASSERT_TRUE(f.runToRoundEnd()) << f.describe();
        ASSERT_EQ(f.tc->view().winning_hand, 2);
        EXPECT_EQ(f.tc->view().bet_pool, c.pool_before_scoring);
        EXPECT_EQ(f.hand(1).riichi, c.rules == kClassic);
        f.tc->scoreHands(f.tc->settledWinner(), true);
        EXPECT_EQ(f.tc->view().points[1], c.riichi_seat) << presetName(c.rules);
        EXPECT_EQ(f.tc->view().points[2], c.winner) << presetName(c.rules);
        f.expectInvariants();
    }
}

// Seat 0's double riichi, then seat 1's closed kan, then seat 0's tsumo on its next draw.
TEST(Ippatsu, AClosedKanEndsItUnderTheStandardRules) {
    for (const RulePreset rules : {kClassic, kStandard}) {
        TableFixture f({AI, AI, AI, AI});
        f.useRules(rules);
        Script s;
        s.hands = {
            "b1 b2 b3 b4 b5 b6 b7 b8 b9 c1 c2 c3 we", "c9 c9 c9 c9 b1 b4 b7 c5 c8 m3 m6 dw dg",
            "b2 b5 b8 c3 c6 m2 m5 m8 ws wn dr dr m9", "b3 b6 b9 c4 c7 m4 m7 wn ww dr dg dw m1"};
        s.draws = "m1 m2 m3 m4 we";
        s.replacements = "ww";
        s.indicators = "b2";
        f.requestDiscards(0, "m1");
        f.requestDiscards(1, "dw");
        f.requestDiscards(2, "ws");
        f.requestDiscards(3, "wn");
        f.start(s);
        ASSERT_TRUE(f.runToRoundEnd()) << f.describe();
        ASSERT_EQ(f.tc->view().winning_hand, 0) << f.describe();
        ASSERT_EQ(f.hand(1).melds.size(), 1u);
        EXPECT_EQ(f.hand(0).logic.hasYaku(YakuType::ippatsu), rules == kClassic)
            << presetName(rules);
        EXPECT_TRUE(f.hand(0).logic.hasYaku(YakuType::doubleriichi));
    }
}

// A non-dealer's pinfu ron of 2000 on seat 1: the match ends only when a seat's points
// fall below zero, and only under the standard rules.
TEST(Bust, AScoreBelowZeroEndsTheMatch) {
    struct Case {
        RulePreset rules;
        int32_t seat1_points;
        bool over;
    };
    for (const Case& c :
         {Case{kStandard, 1000, true}, Case{kStandard, 2000, false}, Case{kClassic, 1000, false}}) {
        TableFixture f({AI, AI, AI, AI});
        f.useRules(c.rules);
        Script s;
        s.hands = {
            "b1 b4 b7 c2 c5 c8 m3 m6 m9 we ws dw dg", "b1 b9 c1 c9 m1 m8 we ws ww wn dw dg m5",
            "b2 b3 b4 c3 c4 c5 c6 c7 c8 m3 m4 b6 b6", "b1 b4 b7 c2 c5 c8 m6 m9 we ws dw dg dr"};
        s.draws = "dr dr";
        s.indicators = "wn";
        f.requestDiscards(0, "dr");
        f.requestDiscards(1, "m5");
        f.start(s);
        TableAccess::of(*f.tc).points[1] = c.seat1_points;
        ASSERT_TRUE(f.runToRoundEnd()) << f.describe();
        ASSERT_EQ(f.tc->view().winning_hand, 2);
        f.tc->settleRound();
        EXPECT_EQ(f.tc->view().points[1], c.seat1_points - 2000);
        EXPECT_EQ(f.ui.summaryPending(), c.over)
            << presetName(c.rules) << " at " << f.tc->view().points[1];
    }
}

// ---- whole matches -------------------------------------------------------------------------

TEST(Match, BothPresetsPlayWholeMatchesWithEveryTileAndRedFiveInPlace) {
    for (const RulePreset rules : {kClassic, kStandard}) {
        for (uint64_t seed : {3u, 11u}) {
            MatchOptions o;
            o.seed = seed;
            o.winds = 2;
            o.behaviour = AIController::Behaviour::evaluator;
            o.rules = Rules::of(rules);
            MatchRunner m(o);
            const MatchResult r = m.playMatch();
            EXPECT_TRUE(r.finished) << presetName(rules) << " seed " << seed << ": " << r.problem;
            EXPECT_EQ(r.problem, "") << presetName(rules) << " seed " << seed;
            int reds = 0;
            for (const MahjongTile* t : m.table->all_tiles) reds += t->toData().red_five;
            EXPECT_EQ(reds, rules == kStandard ? 3 : 0);
        }
    }
}

}  // namespace
}  // namespace riichi::testing
