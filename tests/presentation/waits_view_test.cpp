// The waits on the round screen: marks on the discards that leave the hand ready, the
// panel for the tile pointed at, and the current wait with FURITEN or NO YAKU.
#include "presentation/waits_view.hpp"

#include <gtest/gtest.h>

#include "screen_fixture.hpp"

namespace riichi::testing {
namespace {

const char* kTenpai = "b2 b3 b4 c3 c4 c5 c6 c7 c8 m3 m4 b6 b6";  // waits m2, m5
const char* kJunk1 = "b1 b4 b7 c2 c5 c8 m6 m9 we ws dw dg dr";
const char* kJunk2 = "b1 b5 b8 c1 c6 c9 m1 m7 m8 we ws dw dg";
const char* kJunk3 = "c2 c3 c4 c6 c7 b7 b8 m7 m8 m9 m9 dg dg";
const char* kThrowsM5 = "b1 b4 b7 c2 c5 c8 m5 m9 we ws dw dg dr";

void point(ScreenFixture& f, MahjongTile* tile) {
    HumanPointer p;
    p.hovered_tile = tile;
    p.position = {-100, -100};
    f.ui->feedPointer(p);
    f.driver->runFrames(1);
}

TEST(WaitsView, MarksTheReadyDiscardAndShowsItsWaitsWhenPointedAt) {
    ScreenFixture f;
    Script s;
    s.hands = {kTenpai, kJunk1, kJunk2, kJunk3};
    s.draws = "wn";
    s.indicators = "ww";
    f.start(s);
    f.passRiichi();
    ASSERT_TRUE(f.humanToDiscard());
    point(f, nullptr);
    const WaitsView& v = f.ui->waitsView();
    MahjongTile* wn = f.tileInHand("wn");
    ASSERT_EQ(v.markedTiles().size(), 1u);
    EXPECT_EQ(v.markedTiles()[0], wn);
    // Not pointing: the wait the hand had before its draw.
    EXPECT_EQ(v.panelText(), "WAITS\nm2 x4\nm5 x4");
    point(f, wn);
    EXPECT_EQ(v.panelText(), "WAITS AFTER THIS DISCARD\nm2 x4\nm5 x4");
    // A tile whose discard breaks the wait has no mark and no panel of its own.
    point(f, f.tileInHand("b6"));
    EXPECT_EQ(v.panelText(), "WAITS\nm2 x4\nm5 x4");
}

TEST(WaitsView, FuritenWithItsReasonAndNoYakuOnlyForTheCurrentWait) {
    {
        ScreenFixture f;
        Script s;
        s.hands = {kTenpai, kThrowsM5, kJunk2, kJunk3};
        s.draws = "wn ww";
        s.indicators = "ww";
        f.requestDiscards(1, "m5");
        f.start(s);
        f.passRiichi();
        ASSERT_TRUE(f.humanToDiscard());
        f.tapTile(f.tileInHand("wn"));
        ASSERT_TRUE(f.runUntil([&] { return f.hand(0).ron_available; }));
        point(f, nullptr);
        EXPECT_EQ(f.ui->waitsView().panelText(), "WAITS\nm2 x4\nm5 x3") << "no furiten yet";
        f.plc(0).declineWin();
        point(f, nullptr);
        EXPECT_EQ(f.ui->waitsView().panelText(), "WAITS\nm2 x4\nm5 x3\nFURITEN: passed win");
    }
    {
        ScreenFixture f;
        Script s;
        s.hands = {"b1 b2 b3 c4 c5 c6 m7 m8 m9 dr dr b5 b6", kJunk1, kJunk2, kJunk3};
        s.draws = "we";
        s.indicators = "ww";
        f.start(s);
        f.passRiichi();
        ASSERT_TRUE(f.humanToDiscard());
        f.tapTile(f.tileInHand("we"));
        ASSERT_TRUE(f.runUntil([&] { return f.hand(0).tiles.size() == 13; }));
        point(f, nullptr);
        EXPECT_EQ(f.ui->waitsView().panelText(),
                  "WAITS\nb4 x4 (no yaku)\nb7 x4 (no yaku)\nNo yaku on a ron")
            << "closed: a tsumo or a riichi would score";
    }
}

}  // namespace
}  // namespace riichi::testing
