// The player's table toggles on scripted tables: auto-win takes a ron, no calls lets a
// pon pass but still offers the ron, auto-discard throws the drawn tile; one tap or key
// each, shown on or off, off again for the next match.
#include "presentation/table_toggles.hpp"

#include <gtest/gtest.h>

#include "screen_fixture.hpp"

namespace riichi::testing {
namespace {

using Toggle = TableToggles::Toggle;

const char* kTenpai = "b2 b3 b4 c3 c4 c5 c6 c7 c8 m3 m4 b6 b6";  // waits m2, m5
const char* kJunk2 = "b1 b5 b8 c1 c6 c9 m1 m7 m8 we ws dw dg";
const char* kJunk3 = "c2 c3 c4 c6 c7 b7 b8 m7 m8 m9 m9 dg dg";
const char* kThrowsB6 = "b1 b4 b7 c2 c5 c8 b6 m9 we ws dw dg dr";
const char* kThrowsM5 = "b1 b5 b8 c1 c6 c9 m1 m7 m5 we ws dw dg";

Script ronScript() {
    Script s;
    // Seat 1 throws b6 (the human could pon it), seat 2 then m5 (the human's ron).
    s.hands = {kTenpai, kThrowsB6, kThrowsM5, kJunk3};
    s.draws = "wn ww ww";
    s.indicators = "ww";
    return s;
}

TEST(TableToggles, AutoWinTakesTheRon) {
    ScreenFixture f;
    f.hand(0).tutorial_disable_riichi = true;
    f.requestDiscards(1, "b6");
    f.requestDiscards(2, "m5");
    f.tap(f.ui->toggles().button(Toggle::auto_win));
    EXPECT_EQ(f.ui->toggles().label(Toggle::auto_win), "AUTO WIN ON");
    f.tap(f.ui->toggles().button(Toggle::no_calls));
    f.start(ronScript());
    ASSERT_TRUE(f.humanToDiscard());
    f.tapTile(f.tileInHand("wn"));
    ASSERT_TRUE(f.runUntil([&] {
        return f.tc->view().state == TS::win_run_once || f.tc->view().winning_hand == 0;
    })) << "the ron was not taken";
    EXPECT_EQ(f.tc->view().winning_hand, 0);
    EXPECT_TRUE(f.plc(0).win_by_ron);
}

TEST(TableToggles, NoCallsLetsThePonPassButOffersTheRon) {
    ScreenFixture f;
    f.hand(0).tutorial_disable_riichi = true;
    f.requestDiscards(1, "b6");
    f.requestDiscards(2, "m5");
    f.ui->toggles().flip(Toggle::no_calls);
    f.start(ronScript());
    ASSERT_TRUE(f.humanToDiscard());
    f.tapTile(f.tileInHand("wn"));
    bool call_shown = false;
    ASSERT_TRUE(f.runUntil([&] {
        call_shown |= f.ui->callBinding(1).has_value();
        return f.hand(0).ron_available;
    })) << "no ron offered";
    EXPECT_FALSE(call_shown) << "the pon on b6 was shown";
    EXPECT_EQ(f.tc->visible_tiles->discards[1].back()->toData(), MahjongTileData("b6"));
    EXPECT_TRUE(f.hand(0).melds.empty());
    f.driver->runFrames(5);
    EXPECT_TRUE(f.ui->winButton()->shown()) << "the ron waits for the player";
    EXPECT_EQ(f.tc->view().winning_hand, kNoSeat) << "no winner yet";
}

TEST(TableToggles, AutoDiscardThrowsTheDrawnTile) {
    ScreenFixture f;
    Script s;
    s.hands = {kTenpai, kThrowsB6, kJunk2, kJunk3};
    s.draws = "wn ww ww ww dr";
    s.indicators = "ww";
    f.hand(0).tutorial_disable_riichi = true;
    f.requestDiscards(1, "b6");
    f.ui->toggles().flip(Toggle::auto_discard);
    f.ui->toggles().flip(Toggle::no_calls);
    f.start(s);
    // Two turns without a tap: each drawn tile goes out as it comes.
    ASSERT_TRUE(f.runUntil([&] { return f.tc->visible_tiles->discards[0].size() == 2; }))
        << f.tc->visible_tiles->discards[0].size();
    EXPECT_EQ(f.tc->visible_tiles->discards[0][0]->toData(), MahjongTileData("wn"));
    EXPECT_EQ(f.tc->visible_tiles->discards[0][1]->toData(), MahjongTileData("dr"));
    EXPECT_EQ(f.hand(0).tiles.size(), 13u);
}

TEST(TableToggles, KeysFlipThemAndANewMatchStartsWithThemOff) {
    ScreenFixture f;
    TableToggles& t = f.ui->toggles();
    EXPECT_TRUE(t.pressKey("w"));
    EXPECT_TRUE(t.pressKey("c"));
    EXPECT_TRUE(t.pressKey("d"));
    EXPECT_FALSE(t.pressKey("f")) << "a developer key";
    EXPECT_TRUE(f.ui->toggle_auto_win && f.ui->toggle_no_calls && f.ui->toggle_auto_discard);
    EXPECT_EQ(t.label(Toggle::auto_discard), "AUTO DISCARD ON");
    t.pressKey("c");
    EXPECT_EQ(t.label(Toggle::no_calls), "NO CALLS OFF");
    f.ui->resetAllUI();
    EXPECT_FALSE(f.ui->toggle_auto_win || f.ui->toggle_no_calls || f.ui->toggle_auto_discard);
    EXPECT_EQ(t.label(Toggle::auto_win), "AUTO WIN OFF");
}

}  // namespace
}  // namespace riichi::testing
