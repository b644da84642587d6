// The logical hand itself: construction, copies, order, text forms, called
// melds and the small measures the computer seats use.
#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "hand_test_util.hpp"
#include "rules/logical_hand.hpp"

namespace riichi {
namespace {

using namespace riichi::testing;

// The constructor keeps the tiles in the order written and does no sorting; a fresh hand has
// scored nothing, and its last drawn tile is the null tile.
TEST(LogicalHandConstruction, StringConstructorReadsTilesInOrder) {
    const LogicalHand h("dr b1 c5 we");
    ASSERT_EQ(h.tiles.size(), 4u);
    EXPECT_EQ(h.tiles[0], T("dr"));
    EXPECT_EQ(h.tiles[1], T("b1"));
    EXPECT_EQ(h.tiles[2], T("c5"));
    EXPECT_EQ(h.tiles[3], T("we"));
    EXPECT_TRUE(h.melds.empty());
    EXPECT_TRUE(h.yaku.empty());
    EXPECT_FALSE(h.open);
    EXPECT_EQ(h.basic_points, 0);
    EXPECT_EQ(h.last_tile_drawn, MahjongTileData::nullTile());
}

// A clone carries over the tiles, the melds, the open flag and the last drawn tile, while riichi,
// the dealer flag and the yaku start again. The dora list is shared by pointer, so its owner must
// outlive both hands.
TEST(LogicalHandConstruction, CloneHasItsOwnMeldsButSharesTheDoraLists) {
    TileList doras{T("b5")};
    LogicalHand h = handWith("b1 b2 b3 c4 c4", {pon("dr")});
    h.doras = &doras;
    h.riichi = true;
    h.is_dealer = true;
    h.yaku.push_back(YakuType::riichi);
    h.last_tile_drawn = T("c4");

    LogicalHand copy = h.cloneHand();
    ASSERT_EQ(copy.melds.size(), 1u);
    // Both the flag and a tile inside the group are changed, so the test notices a shared meld as
    // well as a shared group within it.
    copy.melds[0].open = false;
    copy.melds[0].group[0] = T("dg");
    EXPECT_TRUE(h.melds[0].open);
    EXPECT_EQ(h.melds[0].group[0], T("dr"));

    // The list grows after the clone was made; the copy sees two tiles only because it points at
    // the same list.
    doras.push_back(T("c7"));
    EXPECT_EQ(copy.doras, h.doras);
    EXPECT_EQ(copy.doras->size(), 2u);

    EXPECT_EQ(copy.tiles, h.tiles);
    EXPECT_TRUE(copy.open);
    EXPECT_EQ(copy.last_tile_drawn, T("c4"));
    // Everything else is fresh.
    EXPECT_FALSE(copy.riichi);
    EXPECT_FALSE(copy.is_dealer);
    EXPECT_TRUE(copy.yaku.empty());
}

// The order is b, c, m, then the winds from east round to north, then the dragons with white first
// and red last. The static overload sorts a bare tile list by the same rule.
TEST(LogicalHandOrder, SortHandOrdersBySuitThenValue) {
    LogicalHand h("dr we m1 c9 b5 wn dw c1 b1 ws");
    h.sortHand();
    EXPECT_EQ(tileListString(h.tiles), "b1 b5 c1 c9 m1 we ws wn dw dr");

    TileList list = tiles("m3 b3 c3 b2");
    LogicalHand::sortHand(list);
    EXPECT_EQ(tileListString(list), "b2 b3 c3 m3");
}

// A quad holds four tiles but fills one set. With 11 concealed tiles, trimming gives 11 + 3 = 14,
// the size of an ordinary complete hand, and the full form gives 11 + 4 = 15.
TEST(LogicalHandText, RegurgitateCountsAQuadAsThreeWhenTrimmed) {
    const LogicalHand h = handWith("b1 b2 b3 c4 c5 c6 m7 m8 m9 dr dr", {closedKan("wn")});
    const TileList trimmed = h.regurgitateMelds(true);
    EXPECT_EQ(trimmed.size(), 14u);
    EXPECT_EQ(std::count(trimmed.begin(), trimmed.end(), T("wn")), 3);
    const TileList full = h.regurgitateMelds(false);
    EXPECT_EQ(full.size(), 15u);
    EXPECT_EQ(std::count(full.begin(), full.end(), T("wn")), 4);
}

// Once checkValid has accepted the seven pairs, each tile must still be listed exactly once, and
// in sorted order although the hand was written unsorted.
TEST(LogicalHandText, RegurgitateListsASevenPairsHandOnce) {
    LogicalHand h("we we b1 b1 dw dw c4 c4 m7 m7 dg dg ws ws");
    ASSERT_TRUE(h.checkValid());
    const TileList all = h.regurgitateMelds(false);
    EXPECT_EQ(tileListString(all), "b1 b1 c4 c4 m7 m7 we we ws ws dw dw dg dg");
}

// The two text forms space tiles differently: getHandStringRegurg puts a blank between names,
// getHandString one after each name. BADTILE gets no blank in the second form, hence "BADTILEb3 ".
TEST(LogicalHandText, HandStringsWriteShortNamesAndBadTiles) {
    const LogicalHand h("b1 b2 b3");
    EXPECT_EQ(h.getHandStringRegurg(), "b1 b2 b3");
    EXPECT_EQ(h.getHandString(false), "b1 b2 b3 ");
    EXPECT_EQ(h.getHandString(true), "True HAND: b1 b2 b3 ");

    LogicalHand bad("b1 b2 b3");
    bad.tiles[1] = MahjongTileData::nullTile();
    EXPECT_EQ(bad.getHandStringRegurg(), "b1 BADTILE b3");
    EXPECT_EQ(bad.getHandString(false), "b1 BADTILEb3 ");

    engine::LogCapture cap;
    LogicalHand::printTileList(tiles("c1 dr"));
    EXPECT_TRUE(cap.contains("c1 dr "));
}

// Melds follow in the order they were added and are not sorted among the tiles, so the dragons
// come before the b run.
TEST(LogicalHandText, RegurgitateListsConcealedTilesThenMelds) {
    const LogicalHand h = handWith("c4 c5", {pon("dr"), chi("b1 b2 b3")});
    EXPECT_EQ(h.getHandStringRegurg(), "c4 c5 dr dr dr b1 b2 b3");
}

// ---- called melds --------------------------------------------------------------------

TEST(LogicalHandCalls, PonTakesTwoTilesFromTheHandAndOpensIt) {
    LogicalHand h("b1 b5 b5 c3 dr");
    // The meld is passed in as closed and must come out open. Only two b5 leave the hand, because
    // the third tile of the group is the claimed discard, which was never in it.
    h.movePonToMelds(MeldData(T("b5"), T("b5"), T("b5"), MeldType::triple, false));
    EXPECT_EQ(tileListString(h.tiles), "b1 c3 dr");
    ASSERT_EQ(h.melds.size(), 1u);
    EXPECT_TRUE(h.melds[0].open);
    EXPECT_TRUE(h.open);
    // The result points at the hand's own meld, not at a copy, and is null when no triplet of that
    // tile was called.
    EXPECT_EQ(h.findPonWithTile(T("b5")), &h.melds[0]);
    EXPECT_EQ(h.findPonWithTile(T("b1")), nullptr);
}

// A pon needs two copies in the hand. With one, the failure shows up in the log alone, and the
// hand gains no meld and stays closed.
TEST(LogicalHandCalls, PonWithOneCopyLogsAndAddsNoMeld) {
    engine::LogCapture cap;
    LogicalHand h("b1 b5 c3");
    h.movePonToMelds(MeldData(T("b5"), T("b5"), T("b5"), MeldType::triple, false));
    EXPECT_TRUE(cap.contains("Could not find pon in logical hand, something's gone sideways."));
    EXPECT_TRUE(h.melds.empty());
    EXPECT_FALSE(h.open);
}

TEST(LogicalHandCalls, ChiTakesTheTwoHandTilesAndSortsTheMeld) {
    LogicalHand h("c4 c6 m1 m2");
    // The claimed discard is the third tile.
    h.moveChiToMelds(MeldData(T("c4"), T("c6"), T("c5"), MeldType::straight, false));
    // Only the first two tiles of the group, c4 and c6, are taken from the hand; the claimed c5
    // then moves to the middle when the meld is sorted.
    EXPECT_EQ(tileListString(h.tiles), "m1 m2");
    ASSERT_EQ(h.melds.size(), 1u);
    EXPECT_EQ(h.melds[0].getString(), "RUN:  c4 c5 c6");
    EXPECT_TRUE(h.melds[0].open);
    EXPECT_TRUE(h.open);
}

// There are two ways to fail: a group of fewer than three tiles leaves the hand as it was, and a
// tile missing from the hand is logged. Neither adds a meld.
TEST(LogicalHandCalls, ChiFailuresChangeNothingOrLog) {
    LogicalHand two("c4 c6");
    MeldData short_group(tiles("c4 c5"), MeldType::straight, false);
    two.moveChiToMelds(short_group);
    EXPECT_EQ(tileListString(two.tiles), "c4 c6");
    EXPECT_TRUE(two.melds.empty());

    engine::LogCapture cap;
    LogicalHand missing("c4 m1");
    missing.moveChiToMelds(MeldData(T("c4"), T("c6"), T("c5"), MeldType::straight, false));
    EXPECT_TRUE(cap.contains("Could not find a tile in logical hand, the one that you stole?"));
    EXPECT_TRUE(missing.melds.empty());
}

TEST(LogicalHandCalls, OpenFlagCalledTilesAndClearing) {
    LogicalHand h = handWith("c4 c5", {closedKan("dr")});
    h.checkOpenHand();
    EXPECT_FALSE(h.open);  // a closed quad keeps the hand closed
    h.melds.push_back(pon("b1"));
    h.checkOpenHand();
    EXPECT_TRUE(h.open);

    // The called tiles go in beside the clone's two concealed ones, the quad with all four of its
    // tiles: 2 + 4 + 3 = 9.
    LogicalHand temp = h.cloneHand();
    h.addCalledTiles(temp);
    EXPECT_EQ(temp.tiles.size(), 2u + 4u + 3u);

    h.clearMelds();
    EXPECT_TRUE(h.melds.empty());
    EXPECT_FALSE(h.open);
}

// ---- measures ----------------------------------------------------------------------------

TEST(LogicalHandMeasures, KokushiTileCountCountsOtherKindsOnce) {
    // The three figures fit 13 minus the number of different kinds that are neither terminals nor
    // honours. The second hand holds c2 to c6, five such kinds with the paired c4 counted once,
    // which gives 8. Four b2 are a single kind, which gives 12 although no orphan is held.
    EXPECT_EQ(LogicalHand("b1 b9 c1 c9 m1 m9 we ws ww wn dw dg dr b1").numKokushiTiles(), 13);
    EXPECT_EQ(LogicalHand("b1 b9 c2 c3 c4 c4 c5 c6 dr").numKokushiTiles(), 8);
    EXPECT_EQ(LogicalHand("b2 b2 b2 b2").numKokushiTiles(), 12);
}

// Only b1 and dr count. The c2 triplet and the four m3 are not taken as pairs, nor is the lone
// east wind.
TEST(LogicalHandMeasures, UniquePairsCountKindsHeldExactlyTwice) {
    EXPECT_EQ(LogicalHand("b1 b1 c2 c2 c2 m3 m3 m3 m3 dr dr we").getNumUniquePair(), 2);
}

// checkTanyao returns its answer and also stores it in tanyao_possible. One terminal or honour is
// enough to spoil it, whether concealed or in a called meld.
TEST(LogicalHandMeasures, TanyaoLooksAtCalledMeldsToo) {
    LogicalHand simples = handWith("b2 b3 b4 c5 c5");
    EXPECT_TRUE(simples.checkTanyao());
    EXPECT_TRUE(simples.tanyao_possible);

    LogicalHand called_nine = handWith("b2 b3 b4 c5 c5", {pon("m9")});
    EXPECT_FALSE(called_nine.checkTanyao());
    EXPECT_FALSE(called_nine.tanyao_possible);

    EXPECT_FALSE(handWith("b2 b3 b4 dr").checkTanyao());
}

// A triplet is needed, called or concealed; a pair of dragons is not enough. East counts here even
// for the north seat, while another wind counts only when it is the seat's own: south does nothing
// for the west seat.
TEST(LogicalHandMeasures, YakuhaiPossibleCountsEastDragonsAndTheSeatWind) {
    LogicalHand called_east = handWith("b2 b3", {pon("we")});
    called_east.seat_wind = kNorth;
    EXPECT_TRUE(called_east.yakuhaiPossible());

    LogicalHand south_as_west("ws ws ws b2 b3");
    south_as_west.seat_wind = kWest;
    EXPECT_FALSE(south_as_west.yakuhaiPossible());

    LogicalHand west_as_west("ww ww ww b2 b3");
    west_as_west.seat_wind = kWest;
    EXPECT_TRUE(west_as_west.yakuhaiPossible());

    LogicalHand dragon_pair("dg dg b2 b3");
    EXPECT_FALSE(dragon_pair.yakuhaiPossible());
}

}  // namespace
}  // namespace riichi
