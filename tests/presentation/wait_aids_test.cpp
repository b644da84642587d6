// The waits the human is shown: per discard while choosing one, and the current wait
// with its furiten reason and the yaku of each winning tile, on scripted tables.
#include "presentation/wait_aids.hpp"

#include <gtest/gtest.h>

#include <string>

#include "../table/table_fixture.hpp"

namespace riichi::testing {
namespace {

// Waits m3, m6 and m9; only m9 has a yaku by ron (the full straight).
const char* kStraight = "m1 m2 m3 m4 m5 m6 m7 m8 b2 b3 b4 dr dr";
// Tenpai on m2 and m5 (all simples on both).
const char* kTenpai = "b2 b3 b4 c3 c4 c5 c6 c7 c8 m3 m4 b6 b6";
const char* kJunk1 = "b1 b4 b7 c2 c5 c8 m6 m9 we ws dw dg dr";
const char* kJunk2 = "b1 b5 b8 c1 c6 c9 m1 m7 m8 we ws dw dg";
const char* kJunk3 = "c2 c3 c4 c6 c7 b7 b8 m7 m8 m9 m9 dg dg";
const char* kThrowsM5 = "b1 b4 b7 c2 c5 c8 m5 m9 we ws dw dg dr";
const char* kThrowsM2 = "b1 b5 b8 c1 c6 c9 m1 m7 m2 we ws dw dg";
const char* kThrowsDr = "c2 c3 c4 c6 c7 b7 b8 m6 m7 m8 m9 dr dr";

// "m3:2 m6:3* m9:4" : each wait with its unseen count, * where a ron scores a yaku.
std::string describe(const WaitReading& r) {
    std::string out;
    for (const WaitAid& w : r.waits) {
        if (!out.empty()) out += ' ';
        out += w.tile.getShortName() + ":" + std::to_string(w.unseen) + (w.yaku ? "*" : "");
    }
    return out;
}

const DiscardAid* aidFor(const std::vector<DiscardAid>& aids, const char* tile) {
    for (const DiscardAid& a : aids)
        if (a.tile->toData() == MahjongTileData(tile)) return &a;
    return nullptr;
}

TEST(DiscardAids, EveryDiscardThatLeavesTheHandReadyWithItsWaits) {
    TableFixture f;
    Script s;
    s.hands = {kStraight, kJunk1, kJunk2, kJunk3};
    s.draws = "m3";
    s.indicators = "ww";
    f.start(s);
    ASSERT_TRUE(f.runUntil([&] { return f.hand(0).tiles.size() == 14; }));
    const std::vector<DiscardAid> aids = discardAids(f.hand(0));

    struct Case {
        const char* discard;
        const char* waits;
        FuritenReason furiten;
    };
    // Every discard waits on a tile of its own kind (the ittsu's m9 alone has a yaku).
    const Case cases[] = {
        {"m1", "m1:3 m4:3", FuritenReason::own_discard},
        {"m2", "m2:3", FuritenReason::own_discard},
        {"m3", "m3:2 m6:3 m9:4*", FuritenReason::own_discard},
        {"m4", "m4:3", FuritenReason::own_discard},
        {"m5", "m2:3 m5:3", FuritenReason::own_discard},
        {"m6", "m6:3 m9:4", FuritenReason::own_discard},
        {"m7", "m7:3", FuritenReason::own_discard},
        {"m8", "m2:3 m5:3 m8:3", FuritenReason::own_discard},
        {"b2", "b2:3 b5:4", FuritenReason::own_discard},
        {"b3", "b3:3", FuritenReason::own_discard},
        {"b4", "b1:4 b4:3", FuritenReason::own_discard},
        {"dr", "dr:2", FuritenReason::own_discard},
    };
    // Each kind is offered once.
    EXPECT_EQ(aids.size(), std::size(cases));
    // Its current wait is the one it had before the draw: the straight's three tiles.
    const WaitReading now = currentWait(f.hand(0));
    EXPECT_EQ(describe(now), "m3:2 m6:3 m9:4*");
    EXPECT_EQ(now.furiten, FuritenReason::none);
    EXPECT_FALSE(now.noYaku()) << "m9 has a yaku";
}

TEST(DiscardAids, UnseenCountsLeaveOutWhatTheSeatSees) {
    TableFixture f;
    Script s;
    // Seat 1's discard and the dora indicator show m2s; the seat holds none itself.
    s.hands = {kTenpai, kThrowsM2, kJunk2, kJunk3};
    s.draws = "wn ww";
    s.indicators = "m2";
    f.requestDiscards(1, "m2");
    f.hand(0).tutorial_disable_riichi = true;
    f.start(s);
    f.humanDiscard("wn");
    ASSERT_TRUE(f.runUntil([&] { return f.hand(0).ron_available; }));
    EXPECT_EQ(describe(currentWait(f.hand(0))), "m2:2* m5:4*") << f.describe();
}

// ---- furiten reasons ---------------------------------------------------------------------

TEST(CurrentWait, FuritenReasonsFromThePondAPassedWinAndARiichiPass) {
    {
        SCOPED_TRACE("a passed ron, until the next discard");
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
        EXPECT_EQ(currentWait(f.hand(0)).furiten, FuritenReason::none);
        ASSERT_TRUE(f.runUntil([&] { return f.hand(0).ron_available; }));
        f.plc(0).declineWin();
        EXPECT_EQ(currentWait(f.hand(0)).furiten, FuritenReason::passed_win);
        // Choosing the next discard: each ready discard ends the pass's furiten.
        ASSERT_TRUE(f.runUntil([&] { return f.hand(0).tiles.size() == 14; }));
        EXPECT_EQ(currentWait(f.hand(0)).furiten, FuritenReason::passed_win);
        const std::vector<DiscardAid> aids = discardAids(f.hand(0));
        const DiscardAid* wn = aidFor(aids, "wn");
        ASSERT_NE(wn, nullptr);
        EXPECT_EQ(wn->reading.furiten, FuritenReason::none);
        f.humanDiscard("wn");
        EXPECT_EQ(currentWait(f.hand(0)).furiten, FuritenReason::none);
    }
    {
        SCOPED_TRACE("a riichi pass, for the round");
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
        ASSERT_TRUE(f.runUntil([&] { return f.hand(0).ron_available; }));
        f.plc(0).declineWin();
        ASSERT_TRUE(f.runUntil([&] { return f.tc->visible_tiles->discards[0].size() == 2; }));
        const WaitReading r = currentWait(f.hand(0));
        EXPECT_EQ(r.furiten, FuritenReason::riichi_pass);
        EXPECT_STREQ(furitenReasonText(r.furiten), "riichi pass");
    }
    {
        SCOPED_TRACE("a wait in the pond");
        TableFixture f;
        Script s;
        s.hands = {kTenpai, kJunk1, kJunk2, kJunk3};
        s.draws = "m5";
        s.indicators = "ww";
        f.start(s);
        ASSERT_TRUE(f.runUntil([&] { return f.hand(0).tsumo_available; }));
        f.plc(0).declineWin();
        ASSERT_TRUE(f.runUntil([&] { return !f.ui.call_buttons.empty(); }, 10));
        f.plc(0).declineAvailableCall();
        const std::vector<DiscardAid> aids = discardAids(f.hand(0));  // m5 points into it
        const DiscardAid* m5 = aidFor(aids, "m5");
        ASSERT_NE(m5, nullptr);
        EXPECT_EQ(m5->reading.furiten, FuritenReason::own_discard);
        f.humanDiscard("m5");
        const WaitReading r = currentWait(f.hand(0));
        EXPECT_EQ(describe(r), "m2:4* m5:3*");
        EXPECT_EQ(r.furiten, FuritenReason::own_discard);
    }
}

TEST(CurrentWait, NoYakuOnlyWhenNoWaitHasOne) {
    TableFixture f;
    Script s;
    // Closed, no riichi: b4 or b7 complete it, but neither scores a yaku by ron.
    s.hands = {"b1 b2 b3 c4 c5 c6 m7 m8 m9 dr dr b5 b6", kJunk1, kJunk2, kJunk3};
    s.draws = "we";
    s.indicators = "ww";
    f.hand(0).tutorial_disable_riichi = true;
    f.start(s);
    f.humanDiscard("we");
    const WaitReading r = currentWait(f.hand(0));
    EXPECT_EQ(describe(r), "b4:4 b7:4");
    EXPECT_TRUE(r.noYaku());
    EXPECT_EQ(r.furiten, FuritenReason::none);
    // Not ready at all: nothing to say.
    EXPECT_FALSE(WaitReading{}.noYaku());
}

}  // namespace
}  // namespace riichi::testing
