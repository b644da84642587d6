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

TEST(StrongTier, RiichiOrStayQuiet) {
    struct Case {
        const char* name;
        const char* hand;  // fourteen tiles, ready after one discard
        const char* doras;
        const char* seen;  // copies visible elsewhere
        int32_t turn;      // tiles in the seat's own river
        bool riichi;
    };
    const Case cases[] = {
        {"no yaku without it", "b1 b2 b3 c4 c5 c6 m7 m8 m9 we we c2 c3 ws", "", "", 5, true},
        {"no live wait", "b1 b2 b3 c4 c5 c6 m7 m8 m9 we we c2 c3 ws", "",
         "c1 c1 c1 c1 c4 c4 c4 c7 c7 c7 c7", 5, false},
        {"all simples and four dora: a mangan already", "b2 b3 b4 c4 c5 c6 m5 m6 m7 b6 b6 c3 c4 wn",
         "b6 c4", "", 5, false},
        {"all simples alone, early", "b2 b3 b4 c4 c5 c6 m5 m6 m7 b6 b6 c3 c4 wn", "", "", 5, true},
        {"all simples alone, late", "b2 b3 b4 c4 c5 c6 m5 m6 m7 b6 b6 c3 c4 wn", "", "", 14, false},
    };
    for (const Case& c : cases) {
        TableView v;
        v.hand = countTiles(tiles(c.hand));
        if (*c.doras) v.doras = tiles(c.doras);
        if (*c.seen)
            for (const MahjongTileData& t : tiles(c.seen)) ++v.seen[t.toInt()];
        for (int32_t i = 0; i < c.turn; ++i) v.rivers[kSelf].push_back(T("wn"));
        EXPECT_EQ(strongRiichi(v), c.riichi) << c.name;
    }
    // Declared: the discard keeps the hand ready whatever else it could do.
    TableView v;
    v.hand = countTiles(tiles("b1 b2 b3 c4 c5 c6 m7 m8 m9 we we c2 c3 ws"));
    v.in_riichi = true;
    EXPECT_EQ(strongDiscard(v), T("ws").toInt());
}

TEST(StrongTier, KansOnlyWhenTheyKeepTheHand) {
    struct Case {
        const char* name;
        const char* hand;  // fourteen tiles
        const char* kind;
        bool riichi_on_table;
        bool kan;
    };
    const Case cases[] = {
        {"four dragons held apart", "dr dr dr dr b1 b2 b3 c4 c5 c6 m7 m8 ws wn", "dr", false, true},
        {"the fourth b1 is part of a run", "b1 b1 b1 b1 b2 b3 c4 c5 c6 m7 m8 we we ws", "b1", false,
         false},
        {"nobody gets a new dora against a riichi", "dr dr dr dr b1 b2 b3 c4 c5 c6 m7 m8 ws wn",
         "dr", true, false},
    };
    for (const Case& c : cases) {
        TableView v;
        v.hand = countTiles(tiles(c.hand));
        if (c.riichi_on_table) {
            v.rivers[kRiichiSeat] = tiles("c1 c9");
            v.riichi_at[kRiichiSeat] = 1;
        }
        EXPECT_EQ(strongKan(v, T(c.kind).toInt()), c.kan) << c.name;
    }
}

TEST(StrongTier, CallsNameTheirMeld) {
    TableView v;
    // With a pair of the offered dragon, the pon.
    v.hand = countTiles(tiles("b2 b3 b4 c6 c7 m1 m2 m5 m9 dr dr we ws"));
    StrongCall pon = strongCallChoice(v, T("dr").toInt(), true);
    EXPECT_TRUE(pon.call);
    EXPECT_EQ(pon.type, MeldType::triple);
    // A chi names the run it makes; from a seat that is not the one before, no chi at all.
    v.hand = countTiles(tiles("b2 b3 b4 c3 c4 c8 c8 m4 m5 m6 m8 m8 b6"));
    const StrongCall chi = strongCallChoice(v, T("c5").toInt(), true);
    ASSERT_TRUE(chi.call);
    EXPECT_EQ(chi.type, MeldType::straight);
    EXPECT_EQ(chi.low, T("c3").toInt());
    EXPECT_FALSE(strongCallChoice(v, T("c5").toInt(), false).call);
}

TEST(StrongTier, OpenHandsThreatenByTheirCalls) {
    struct Case {
        const char* name;
        const char* called;
        float threat;
    };
    const Case cases[] = {
        {"one call", "b2 b3 b4", 0},
        {"two plain calls", "b2 b3 b4 m5 m6 m7", 0},
        {"two calls, one a dragon", "dr dr dr m5 m6 m7", 0.45f},
        {"two calls in one suit", "c1 c2 c3 c7 c8 c9", 0.45f},
        {"three plain calls", "b2 b3 b4 m5 m6 m7 c4 c4 c4", 0.6f},
        {"three calls with a dora", "b2 b3 b4 m5 m6 m7 b9 b9 b9", 0.8f},
    };
    for (const Case& c : cases) {
        TableView v;
        v.doras = tiles("b9");
        v.called[kRiichiSeat] = tiles(c.called);
        EXPECT_FLOAT_EQ(threatOf(v, kRiichiSeat), c.threat) << c.name;
    }
    // A one-suit hand waits in its suit: the other suits are much safer against it.
    TableView v;
    v.called[kRiichiSeat] = tiles("c1 c2 c3 c7 c8 c9");
    EXPECT_GT(dangerAgainst(v, kRiichiSeat, T("c5").toInt()),
              3 * dangerAgainst(v, kRiichiSeat, T("m5").toInt()));
    EXPECT_EQ(threatOf(v, kSelf), 0) << "a seat never threatens itself";
    // A far hand folds against three calls with a dora: the caller's own discard goes.
    v.hand = countTiles(tiles("b1 b4 b7 c2 c5 c8 m3 m6 m9 we ws dg dr m5"));
    v.called[kRiichiSeat] = tiles("b2 b3 b4 m5 m6 m7 b9 b9 b9");
    v.doras = tiles("b9");
    v.rivers[kRiichiSeat] = tiles("c8");
    EXPECT_EQ(strongDiscard(v), T("c8").toInt());
}

TEST(StrongTier, AnOpenHandIsNotReadyWithoutAYaku) {
    // Called b2 b3 b4; discarding the loose honour would leave a b7 wait whose win holds
    // a terminal and so no yaku: the b9 goes instead, keeping all simples in reach.
    TableView v;
    v.melds.push_back(MeldData(T("b2"), T("b3"), T("b4"), MeldType::straight, true));
    v.hand = countTiles(tiles("c2 c3 c4 m4 m5 m6 m2 m2 b8 b9 dw"));
    EXPECT_EQ(strongDiscard(v), T("b9").toInt());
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

// Every caller names a tier the same way: the settings, the simulator, the bridge.
TEST(Tiers, ControllersAreMadeByName) {
    AISeat seat;
    AIController c(seat, false, 7);
    c.sim_hand = LogicalHand("b2 b3 b4 b5 c5 c6 c7 m2 m3 m6 m7 dr dr c1");
    for (const AITier t : {AITier::expert, AITier::strong, AITier::normal}) {
        ASSERT_TRUE(c.setTierByName(tierName(t))) << tierName(t);
        EXPECT_EQ(c.tier(), t);
        EXPECT_TRUE(c.evaluator_discard(c).isValid()) << tierName(t);
    }
    c.setTier(AITier::expert);
    for (const char* bad : {"Expert", "", "strongest", "expert "}) {
        EXPECT_FALSE(c.setTierByName(bad)) << bad;
        EXPECT_EQ(c.tier(), AITier::expert) << bad;
    }
}

// A call is judged on the hand as it stands: the snapshot of the last discard decision
// still holds the tile then thrown (here a third dragon, which would make the pon useless).
TEST(StrongTier, CallsReadTheHandAsItStands) {
    AISeat seat;
    seat.to_logical_hand = [] { return LogicalHand("b2 b3 b4 c6 c7 m1 m2 m5 m9 dr dr we ws"); };
    AIController c(seat, false, 7);
    c.run_inline = true;
    c.setTier(AIController::Tier::strong);
    c.sim_hand = LogicalHand("b2 b3 b4 c6 c7 m1 m2 m5 m9 dr dr we ws dr");
    int32_t answer = c.requestCall(T("dr"), false);
    if (answer < 0) answer = c.requestCall(T("dr"), false);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(c.named_call.type, MeldType::triple);
}

}  // namespace
}  // namespace riichi

namespace riichi {
namespace {

// Positions from matches the Strong tier lost, each with the play it should have made.
TEST(StrongTierLosses, HopelessHandsFoldWithTheSafeTile) {
    struct Case {
        const char* name;
        const char* hand;          // fourteen tiles
        const char* river;         // the riichi seat's river, its riichi discard last
        const char* second_river;  // a second riichi seat's, or empty
        int32_t turn;
        const char* expect;
    };
    const Case cases[] = {
        // c1 is suji (c4 thrown) and the most efficient tile; m9 was the riichi's own.
        {"two steps away on turn 16", "b2 b3 b6 b7 c1 c5 c6 m2 m3 m4 m8 m9 dg dg", "c4 b9 m9 c8",
         "", 16, "m9 m8"},
        {"three steps away on turn 6", "b2 b3 b6 b7 c1 c5 c6 m2 m3 m8 m9 dg dg m5", "c4 m9 b1 c7",
         "", 6, "m9 m8"},
        {"against two riichi on turn 14", "b2 b3 b6 b7 c1 c5 c6 m2 m3 m4 m8 m9 dg dg",
         "c4 m9 b1 c8", "m9 c1 m8 b5", 14, "m9 m8"},
    };
    for (const Case& c : cases) {
        TableView v;
        v.self = kSelf;
        v.hand = countTiles(tiles(c.hand));
        v.rivers[kRiichiSeat] = tiles(c.river);
        v.riichi_at[kRiichiSeat] = v.rivers[kRiichiSeat].count() - 1;
        if (*c.second_river) {
            v.rivers[1] = tiles(c.second_river);
            v.riichi_at[1] = v.rivers[1].count() - 1;
        }
        for (const TileList& r : v.rivers)
            for (const MahjongTileData& t : r) ++v.seen[t.toInt()];
        for (int32_t i = 0; i < c.turn; ++i) v.rivers[kSelf].push_back(T("wn"));
        v.seen[T("wn").toInt()] = 4;
        const std::string got = MahjongTileData::fromInt(strongDiscard(v)).getShortName();
        EXPECT_NE(std::string(c.expect).find(got), std::string::npos) << c.name << ": " << got;
    }
}

// One step from ready with its only yaku (a pair of its seat wind, called once already)
// against a cheap open hand of three calls: it plays on and keeps the pair.
TEST(StrongTierLosses, OneStepHandsPushAgainstCheapOpenHands) {
    TableView v;
    v.self = kSelf;
    v.seat_wind = static_cast<int32_t>(TileValue::east);
    v.melds.push_back(MeldData(T("b2"), T("b3"), T("b4"), MeldType::straight, true));
    v.hand = countTiles(tiles("we we c3 c4 m6 m7 m8 b6 b7 c8 m2"));
    v.called[kRiichiSeat] = tiles("c5 c6 c7 m3 m4 m5 b6 b6 b6");
    v.rivers[kRiichiSeat] = tiles("ws wn b1 m9");
    for (const TileList& r : v.called)
        for (const MahjongTileData& t : r) ++v.seen[t.toInt()];
    for (const MahjongTileData& t : v.rivers[kRiichiSeat]) ++v.seen[t.toInt()];
    for (int32_t i = 0; i < 7; ++i) v.rivers[kSelf].push_back(T("dg"));
    v.seen[T("dg").toInt()] = 4;
    const std::string got = MahjongTileData::fromInt(strongDiscard(v)).getShortName();
    EXPECT_NE(got, "we");
    EXPECT_TRUE(got == "m2" || got == "c8") << got;
}

// A ready hand with one live winning tile against a riichi stays quiet (it can still
// fold); so does a hand with a yaku and a thin wait.
TEST(StrongTierLosses, RiichiOnlyWithAWaitWorthIt) {
    struct Case {
        const char* name;
        const char* hand;  // fourteen tiles
        const char* seen;
        bool riichi_on_table;
        bool riichi;
    };
    const Case cases[] = {
        {"one live tile against a riichi", "b1 b2 b3 c4 c5 c6 m7 m8 m9 we we c2 c3 ws",
         "c1 c1 c1 c4 c4 c4 c4 c7 c7 c7", true, false},
        {"all simples on a wait of two live tiles", "b2 b3 b4 c4 c5 c6 m5 m6 m7 b6 b6 c3 c5 wn",
         "c4 c4 c7 c7 c7", false, false},
        {"a wide wait without a yaku", "b1 b2 b3 c4 c5 c6 m7 m8 m9 we we c2 c3 ws", "", false,
         true},
    };
    for (const Case& c : cases) {
        TableView v;
        v.self = kSelf;
        v.hand = countTiles(tiles(c.hand));
        for (const MahjongTileData& t : tiles(c.seen)) ++v.seen[t.toInt()];
        if (c.riichi_on_table) {
            v.rivers[kRiichiSeat] = tiles("ws wn b9 m1");
            v.riichi_at[kRiichiSeat] = 3;
        }
        for (int32_t i = 0; i < 6; ++i) v.rivers[kSelf].push_back(T("dg"));
        EXPECT_EQ(strongRiichi(v), c.riichi) << c.name;
    }
}

// Leading in the last round, a call must leave a yaku held, not one tile short of it.
TEST(StrongTierLosses, TheLastRoundsLeaderCallsOnlyIntoAYaku) {
    TableView v;
    v.self = kSelf;
    // All simples after the chi but for two tiles: a yaku in reach, not held.
    v.hand = countTiles(tiles("b1 b2 b3 c3 c4 m4 m5 m8 m8 b6 b7 wn c9"));
    ASSERT_TRUE(strongCallChoice(v, T("c5").toInt(), true).call) << "called in the first round";
    v.standing.last_round = true;
    v.standing.points = {38000, 22000, 21000, 19000};
    EXPECT_FALSE(strongCallChoice(v, T("c5").toInt(), true).call);
    // Its simples-only twin keeps the call: the yaku is held.
    v.hand = countTiles(tiles("b2 b3 b4 c3 c4 m4 m5 m8 m8 b6 b7 m6 c9"));
    EXPECT_TRUE(strongCallChoice(v, T("c5").toInt(), true).call);
}

}  // namespace
}  // namespace riichi
