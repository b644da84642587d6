// The table as the screens read it: one copy of the counters, winds, seats and offers.
#include <gtest/gtest.h>

#include "table/table_snapshot.hpp"
#include "table_fixture.hpp"

namespace riichi::testing {
namespace {

// Joins the short names in list order with one blank between them and none at the ends, so a whole
// list can be compared with a single literal; an empty list gives an empty string.
std::string tilesText(const std::vector<MahjongTileData>& tiles) {
    std::string out;
    for (const MahjongTileData& t : tiles) {
        if (!out.empty()) out += ' ';
        out += t.getShortName();
    }
    return out;
}

TEST(TableSnapshot, ShowsTheCountersTheSeatsAndTheOffersAsTheTableHasThem) {
    TableFixture f;
    Script s;
    s.hands = {"m3 m4 m6 m7 b1 b4 b7 c2 c5 c8 we ws dw", "b1 b9 c1 c9 m1 m9 we ws ww wn dw dg b5",
               "b2 b3 c3 c4 c6 c7 b6 b8 m1 m9 dr dr c1", "b1 b4 b7 c2 c5 c8 m2 m8 m9 we ws dw dr"};
    // One draw for each seat in turn: seat 0 gets the green dragon, seats 1 and 2 a north wind,
    // seat 3 the man 5. Each then throws that same kind, so the round stops on seat 3's man 5,
    // which seat 0 can chi with m3 m4, m4 m6 or m6 m7.
    s.draws = "dg wn wn m5";
    s.indicators = "wn";
    f.requestDiscards(1, "wn");
    f.requestDiscards(2, "wn");
    f.requestDiscards(3, "m5");
    f.start(s);
    f.humanDiscard("dg");
    ASSERT_TRUE(f.runUntil([&] { return f.ui.call_buttons.size() == 1; }, 100000));
    // Must be set before the snapshot is taken, since a snapshot doesn't follow later changes.
    TableAccess::of(*f.tc).honba = 2;
    TableAccess::of(*f.tc).bet_pool = 1000;

    const TableSnapshot before = f.tc->snapshot();
    EXPECT_EQ(before.points, f.tc->view().points);
    EXPECT_EQ(before.honba, 2);
    EXPECT_EQ(before.deposits, 1000);
    EXPECT_EQ(before.dealer, 0);
    EXPECT_EQ(before.seat(0).seat_wind, TileValue::east);
    EXPECT_EQ(before.seat(3).seat_wind, TileValue::north);
    EXPECT_TRUE(before.hands_dealt);
    EXPECT_EQ(before.state, TileController::TurnState::call);
    EXPECT_EQ(tilesText(before.dora_indicators), "wn");
    EXPECT_EQ(tilesText(before.seat(0).pond), "dg");
    EXPECT_EQ(before.seat(3).pond.back().getShortName(), "m5");
    EXPECT_TRUE(before.seat(0).offers.chi);
    // Seat 0 holds no man 5, so the discard can only complete a run.
    EXPECT_FALSE(before.seat(0).offers.pon);
    EXPECT_FALSE(before.seat(1).offers.any());
    EXPECT_EQ(before.seat(0).hand.size(), 13u);

    f.plc(0).takeACall(ButtonCall::chi);
    ASSERT_TRUE(f.runUntil([&] { return !f.hand(0).melds.empty(); }, 100));
    const TableSnapshot after = f.tc->snapshot();
    ASSERT_EQ(after.seat(0).melds.size(), 1u);
    EXPECT_EQ(after.seat(0).melds[0].getString(), f.hand(0).melds[0]->getString());
    EXPECT_TRUE(after.seat(0).open);
    EXPECT_FALSE(after.seat(0).offers.any());
    EXPECT_EQ(after.turn, 0);
    // The chi takes two tiles from the 13, and seat 0 has not discarded yet: 13 - 2 = 11.
    EXPECT_EQ(after.seat(0).hand.size(), 11u);
    EXPECT_EQ(before.seat(0).hand.size(), 13u) << "a snapshot is a copy";
}

}  // namespace
}  // namespace riichi::testing
