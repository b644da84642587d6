// The Expert tier on positions written in hand notation: the danger classes it reads
// and the choices its measure makes against a riichi.

#include "ai/expert_tier.hpp"

#include <gtest/gtest.h>

#include "../tile_text.hpp"
#include "ai/expert_tables.hpp"

namespace riichi {
namespace {

constexpr int32_t kSelf = 0;
constexpr int32_t kRiichiSeat = 2;

TableView facingRiichi(const char* hand, const char* river, int32_t turn) {
    TableView v;
    v.self = kSelf;
    v.hand = countTiles(tiles(hand));
    v.rivers[kRiichiSeat] = tiles(river);
    v.riichi_at[kRiichiSeat] = v.rivers[kRiichiSeat].count() - 1;
    for (const MahjongTileData& t : v.rivers[kRiichiSeat]) ++v.seen[t.toInt()];
    for (int32_t i = 0; i < turn; ++i) v.rivers[kSelf].push_back(T("wn"));
    v.seen[T("wn").toInt()] = 4;
    return v;
}

TEST(ExpertTier, DangerClassesReadTheRiver) {
    TableView v = facingRiichi("b1 b2 b3 c4 c5 c6 m7 m8 m9 we we dr dr ws", "c1 m2 b4 c7", 5);
    auto rate = [&](const char* t) {
        return expert_tables::kRiichiDealIn[dangerClass(v, kRiichiSeat, T(t).toInt())];
    };
    EXPECT_EQ(dangerClass(v, kRiichiSeat, T("m2").toInt()), 0) << "its own discard";
    EXPECT_LT(rate("c4"), rate("m5")) << "c4 is suji both ways (c1, c7)";
    EXPECT_LT(rate("b1"), rate("m5")) << "b1 is suji (b4)";
    // A tile passed after the riichi without a ron is safe.
    v.rivers[3] = tiles("m6 m5");
    v.riichi_at[kRiichiSeat] = 0;
    EXPECT_EQ(dangerClass(v, kRiichiSeat, T("m5").toInt()), 0);
    // Every other copy of an honour visible: nobody waits on it.
    v.seen[T("ws").toInt()] = 3;
    EXPECT_EQ(dangerClass(v, kRiichiSeat, T("ws").toInt()), 0);
}

TEST(ExpertTier, FoldsFarHandsAndPushesReadyOnes) {
    // Two steps away on turn 14: the riichi seat's own discard, not the efficient suji c1.
    const TableView far =
        facingRiichi("b2 b3 b6 b7 c1 c5 c6 m2 m3 m4 m8 m9 dg dg", "c4 b9 m9 c8", 14);
    EXPECT_EQ(MahjongTileData::fromInt(expertDiscard(far)).getShortName(), "m9");
    // Ready with a dragon triplet and a wide wait on turn 6: it keeps the hand ready.
    const TableView ready =
        facingRiichi("b2 b3 b4 c3 c4 m6 m7 m8 dr dr dr wn b6 b6", "m8 b9 c1 m2", 6);
    EXPECT_EQ(MahjongTileData::fromInt(expertDiscard(ready)).getShortName(), "wn");
}

TEST(ExpertTier, RiichiOnAGoodWaitNotOnADeadOne) {
    TableView wide;
    wide.self = kSelf;
    wide.hand = countTiles(tiles("b1 b2 b3 c4 c5 c6 m7 m8 m9 we we c2 c3 ws"));
    for (int32_t i = 0; i < 5; ++i) wide.rivers[kSelf].push_back(T("wn"));
    EXPECT_TRUE(expertRiichi(wide)) << "no yaku without it, two-sided wait, early";
    TableView dead = facingRiichi("b1 b2 b3 c4 c5 c6 m7 m8 m9 we we c2 c3 ws", "ws wn b9 m1", 6);
    for (const MahjongTileData& t : tiles("c1 c1 c1 c1 c4 c4 c4 c7 c7 c7 c7"))
        ++dead.seen[t.toInt()];
    EXPECT_FALSE(expertRiichi(dead)) << "no live winning tile, against a riichi";
}

}  // namespace
}  // namespace riichi
