// The Strong tier on positions written in hand notation: efficiency, folding and
// pushing against a riichi, and calls that keep a yaku.

#include "ai/strong_tier.hpp"

#include <gtest/gtest.h>

#include <string>

#include "../tile_text.hpp"
#include "ai/ai_controller.hpp"

namespace riichi {
namespace {

constexpr int32_t kSelf = 0;
constexpr int32_t kRiichiSeat = 2;

struct Position {
    const char* name;
    const char* hand;          // the seat's concealed tiles, with its draw
    const char* riichi_river;  // the opposite seat's river; empty: nobody in riichi
    const char* expect;        // the discard, or several that are all right
};

TableView viewOf(const Position& p) {
    TableView v;
    v.self = kSelf;
    v.hand = countTiles(tiles(p.hand));
    const std::string river = p.riichi_river;
    if (!river.empty()) {
        v.rivers[kRiichiSeat] = tiles(river);
        v.riichi_at[kRiichiSeat] = v.rivers[kRiichiSeat].count() - 1;
        for (const MahjongTileData& t : v.rivers[kRiichiSeat]) ++v.seen[t.toInt()];
    }
    v.doras = tiles("b9");
    return v;
}

TEST(StrongTier, DiscardsFromPositions) {
    const Position positions[] = {
        {"the loose terminal before a tile that widens a run",
         "b2 b3 b4 b5 c5 c6 c7 m2 m3 m6 m7 dr dr c1", "", "c1"},
        {"the loose non-value wind before a loose dora-side tile",
         "b2 b3 b4 c5 c6 c7 m2 m3 m6 m7 dr dr b8 wn", "", "wn"},
        {"seven pairs one tile off keeps every pair", "b1 b1 c4 c4 c7 c7 m2 m2 m9 m9 we we dg ws",
         "", "dg ws"},
        {"folds a far hand with the riichi seat's own discard",
         "b1 b4 b7 c2 c5 c8 m3 m6 m9 we ws dg dr c3", "b5 c9 m1 m4 m8 c8", "m1 m4 m8 c8"},
        {"folds with an honour nobody can wait on", "b2 b5 b8 c3 c6 c9 m1 m4 m7 dr dr dr ww wn",
         "b3 dr c2 we", "dr"},
        {"pushes a ready hand with a value triplet", "b2 b3 b4 c3 c4 c5 m6 m7 m8 dr dr dr wn c5",
         "m8 b9 c1 m2", "wn c5"},
    };
    for (const Position& p : positions) {
        const TableView v = viewOf(p);
        const int32_t got = strongDiscard(v);
        ASSERT_GE(got, 0) << p.name;
        const std::string name = MahjongTileData::fromInt(got).getShortName();
        EXPECT_NE(std::string(p.expect).find(name), std::string::npos)
            << p.name << ": discarded " << name;
    }
}

TEST(StrongTier, DangerFollowsTheRiverAndTheCount) {
    Position p{"", "b1 b2 b3 c4 c5 c6 m7 m8 m9 we we we dr dr", "c1 m2 b4 c7", ""};
    TableView v = viewOf(p);
    // Genbutsu, then suji (c4 beside c1 and c7), then a middle tile with no reading.
    EXPECT_EQ(dangerAgainst(v, kRiichiSeat, T("m2").toInt()), 0);
    EXPECT_LT(dangerAgainst(v, kRiichiSeat, T("c4").toInt()),
              dangerAgainst(v, kRiichiSeat, T("m5").toInt()));
    // Every other we is held: nobody can wait on it.
    EXPECT_EQ(dangerAgainst(v, kRiichiSeat, T("we").toInt()) > 0, true);
    v.seen[T("we").toInt()] = 1;
    EXPECT_EQ(dangerAgainst(v, kRiichiSeat, T("we").toInt()), 0);
    // The dora is the most dangerous tile of its rank.
    EXPECT_GT(dangerAgainst(v, kRiichiSeat, T("b9").toInt()),
              dangerAgainst(v, kRiichiSeat, T("c9").toInt()));
    // A tile the seat after the riichi threw without a ron is safe too.
    v.rivers[3] = tiles("m6 m5");
    v.riichi_at[kRiichiSeat] = 0;
    EXPECT_EQ(dangerAgainst(v, kRiichiSeat, T("m5").toInt()), 0);
    // Nobody else in riichi: no danger.
    EXPECT_EQ(dangerAgainst(v, 1, T("m5").toInt()), 0);
}

TEST(StrongTier, CallsOnlyKeepingAYaku) {
    struct Offer {
        const char* hand;  // thirteen tiles
        const char* offered;
        bool call;
    };
    const Offer offers[] = {
        // A value pon: a yaku, one step closer.
        {"b2 b3 b4 c6 c7 m1 m2 m5 m9 dr dr we ws", "dr", true},
        // A chi into a hand with terminals and three suits: no yaku.
        {"b1 b2 c9 c9 m3 m4 m8 we ws b7 b8 c1 c2", "m5", false},
        // All simples kept: the chi is fine.
        {"b2 b3 b4 c3 c4 c6 c7 m4 m5 m6 m8 m8 b6", "c5", true},
        // A pon of a non-value wind with nothing else: no yaku.
        {"b1 b2 b3 c4 c5 m7 m8 m9 ws ws b9 c9 c1", "ws", false},
    };
    for (const Offer& o : offers) {
        TableView v;
        v.hand = countTiles(tiles(o.hand));
        v.seat_wind = static_cast<int32_t>(TileValue::east);
        EXPECT_EQ(strongCall(v, T(o.offered).toInt()), o.call) << o.hand << " + " << o.offered;
    }
}

TEST(StrongTier, FoldingHandsDoNotCall) {
    // The value pon above, three tiles from ready, now with a riichi on the table.
    TableView v;
    v.hand = countTiles(tiles("b2 b3 b4 c6 c7 m1 m2 m5 m9 dr dr we ws"));
    ASSERT_TRUE(strongCall(v, T("dr").toInt()));
    v.rivers[kRiichiSeat] = tiles("c1 c9");
    v.riichi_at[kRiichiSeat] = 1;
    EXPECT_FALSE(strongCall(v, T("dr").toInt()));
}

TEST(StrongTier, ControllerPlaysTheTierThroughTheSeam) {
    AISeat seat;
    AIController c(seat, false, 7);
    c.sim_hand = LogicalHand("b2 b3 b4 b5 c5 c6 c7 m2 m3 m6 m7 dr dr c1");
    c.setTier(AIController::Tier::strong);
    EXPECT_EQ(c.tier(), AIController::Tier::strong);
    EXPECT_EQ(c.evaluator_discard(c).getShortName(), "c1");
    c.setTier(AIController::Tier::normal);
    EXPECT_EQ(c.tier(), AIController::Tier::normal);
}

}  // namespace
}  // namespace riichi
