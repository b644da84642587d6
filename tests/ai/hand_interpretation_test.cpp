// Hand readings: partial and complete melds, the enumeration with its short loop
// bounds and depth-first order, filtering and ordering, and the reading scores.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "../tile_text.hpp"
#include "ai/ai_personality.hpp"
#include "ai/hand_interpretation.hpp"
#include "ai/visible_tiles.hpp"
#include "engine/log.hpp"
#include "rules/logical_hand.hpp"
#include "tiles/short_names.hpp"

namespace riichi {
namespace {

std::string meldString(const AltMeld& m) {
    return m.a.getShortName() + " " + m.b.getShortName() + " " + m.c.getShortName();
}

TEST(PartialMeld, NeededTilesOfEveryShape) {
    struct Case {
        const char *a, *b;
        MeldType type;  // none: no partial meld
        const char* needed;
    };
    const Case cases[] = {
        {"c1", "c2", MeldType::straight, "c3"},    {"b8", "b9", MeldType::straight, "b7"},
        {"m4", "m5", MeldType::straight, "m3 m6"}, {"m5", "m4", MeldType::straight, "m3 m6"},
        {"m3", "m5", MeldType::straight, "m4"},    {"m5", "m3", MeldType::straight, "m4"},
        {"we", "we", MeldType::triple, "we"},      {"b1", "b1", MeldType::triple, "b1"},
        {"we", "ws", MeldType::none, ""},          {"dw", "dg", MeldType::none, ""},
        {"m9", "c1", MeldType::none, ""},          {"m1", "m4", MeldType::none, ""},
        {"c2", "m3", MeldType::none, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        const auto p = PartialMeld::checkForPartialMeld(T(c.a), T(c.b));
        if (c.type == MeldType::none) {
            EXPECT_FALSE(p.has_value());
            continue;
        }
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->meld_type, c.type);
        TileList needed;
        for (const MahjongTileData& t : p->needed) needed.push_back(t);
        EXPECT_EQ(tileListString(needed), c.needed);
        for (const MahjongTileData& t : needed) EXPECT_TRUE(p->completeMeld(t));
        EXPECT_FALSE(p->completeMeld(T("dr")));
    }
}

TEST(AltMeld, OnlyACompletedPartialMeldIsAMeld) {
    EXPECT_EQ(AltMeld(T("m1"), T("m2"), T("m3")).meld_type, MeldType::straight);
    EXPECT_EQ(AltMeld(T("dr"), T("dr"), T("dr")).meld_type, MeldType::triple);
    EXPECT_EQ(AltMeld(T("m1"), T("m3"), T("m2")).meld_type, MeldType::straight);  // the gap
    const AltMeld none(T("b8"), T("b9"), T("c1"));
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none.a, MahjongTileData::nullTile());
    EXPECT_FALSE(AltMeld(T("m1"), T("m2"), T("m4")).isValid());
}

TEST(Enumeration, OneToFourOfManReadsTheFirstRunAndLeavesTheFour) {
    const AIPossibleMelds pm(LogicalHand("m4 m2 m3 m1"), nullptr);
    // The copy without m1 (m2 m3 m4) is three tiles and reads nothing.
    ASSERT_EQ(pm.all_melds.size(), 1u);
    const HandInterpretation& r = pm.all_melds[0];
    EXPECT_EQ(r.num_melds, 1);
    EXPECT_EQ(meldString(r.melds[0]), "m1 m2 m3");
    EXPECT_EQ(tileListString(r.hand.tiles), "m4");
    EXPECT_FALSE(pm.actually_the_best_melds.has_value());
    EXPECT_EQ(pm.getBestHand(), &pm.all_melds[0]);
}

TEST(Enumeration, ShortListsAndTheLastTileReadNothing) {
    for (const char* hand : {"m1 m2 m3", "", "b5 m1 m2 m3", "b1 c5 m9 we dr"}) {
        SCOPED_TRACE(hand);
        const AIPossibleMelds pm(LogicalHand(hand), nullptr);
        EXPECT_TRUE(pm.all_melds.empty());  // m1 m2 m3 sorts last, and the last tile never joins
        EXPECT_EQ(pm.getBestHand(), nullptr);
        EXPECT_EQ(AIPossibleMelds::getNumMelds(LogicalHand(hand)), 0);
    }
}

// m1 .. m6 dr: every level removes its run and, its positions not adjusted, stops; the
// two-run reading is never found. The copies' readings come first (depth first).
TEST(Enumeration, DepthFirstOrderThenScoreOrder) {
    const LogicalHand hand("m1 m2 m3 m4 m5 m6 dr");
    struct Expected {
        const char *meld, *leftover;
    };
    const Expected found[] = {{"m4 m5 m6", "dr"},
                              {"m3 m4 m5", "m6 dr"},
                              {"m2 m3 m4", "m5 m6 dr"},
                              {"m1 m2 m3", "m4 m5 m6 dr"}};
    const AIPossibleMelds unscored(hand, nullptr);
    ASSERT_EQ(unscored.all_melds.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(meldString(unscored.all_melds[i].melds[0]), found[i].meld) << i;
        EXPECT_EQ(tileListString(unscored.all_melds[i].hand.tiles), found[i].leftover) << i;
    }
    EXPECT_EQ(AIPossibleMelds::getNumMelds(hand), 1);

    // Scored: m4 m5 m6 dr holds five needed tiles, m5 m6 dr two, the others none; the two
    // readings that score 0 keep their order.
    const AIPersonality ai = AIPersonality::base();
    AIPossibleMelds scored(hand, &ai);
    ASSERT_EQ(scored.all_melds.size(), 4u);
    const char* order[] = {"m1 m2 m3", "m2 m3 m4", "m4 m5 m6", "m3 m4 m5"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(meldString(scored.all_melds[i].melds[0]), order[i]);
    const float r = ai.reliance_on_the_odds;
    EXPECT_FLOAT_EQ(scored.all_melds[0].scoreHand(&ai), 5 * r);
    EXPECT_FLOAT_EQ(scored.all_melds[1].scoreHand(&ai), 2 * r);
    ASSERT_TRUE(scored.actually_the_best_melds.has_value());
    EXPECT_EQ(meldString(scored.getBestHand()->melds[0]), "m1 m2 m3");
}

TEST(Enumeration, MostMeldsThenMostPairsAreKept) {
    // Readings of one meld leave either b2 b2 (one pair) or none; only the paired ones stay.
    const AIPossibleMelds pm(LogicalHand("b1 b2 b2 b2 b3 dr"), nullptr);
    ASSERT_FALSE(pm.all_melds.empty());
    for (const HandInterpretation& r : pm.all_melds) {
        EXPECT_EQ(r.num_melds, pm.all_melds[0].num_melds);
        EXPECT_EQ(r.num_pair, pm.all_melds[0].num_pair);
    }
    const HandInterpretation& best = *pm.getBestHand();
    EXPECT_EQ(best.num_melds, 1);
    EXPECT_EQ(best.num_pair, 1);
}

TEST(Reading, PairsCountTheLeftoverButCleanHandLosesTheMeldTilesAgain) {
    LogicalHand leftover("m5 m5 b7");
    TileList doras = tiles("m5");
    leftover.doras = &doras;
    AltMeldList melds;
    melds.push_back(AltMeld(T("m3"), T("m4"), T("m5")));
    const HandInterpretation r(melds, leftover);
    EXPECT_EQ(r.num_melds, 1);
    EXPECT_EQ(r.getNumMelds(), 1);
    EXPECT_EQ(r.num_pair, 1);                                // m5 m5 in hand
    EXPECT_EQ(tileListString(r.clean_hand.tiles), "m5 b7");  // one m5 taken again
    EXPECT_EQ(r.getNumDora(), 1);                            // clean_hand's tiles only

    const HandInterpretation whole(LogicalHand("b1 b1 b1 c2 c2"));
    EXPECT_EQ(whole.num_melds, 0);
    EXPECT_EQ(whole.num_pair, 1);  // exactly twice: the three b1 are no pair
    EXPECT_EQ(HandInterpretation(LogicalHand()).num_pair, 0);
}

TEST(Reading, ANeededTileScoresOnlyWhileNoCopyIsVisible) {
    const AIPersonality ai = AIPersonality::base();
    VisibleTiles seen;
    LogicalHand hand("c1 c2");
    hand.visible_tiles = &seen;
    struct Case {
        const char* visible;  // copies seen, as a tile list
        float score;
    };
    const Case cases[] = {
        {"", ai.reliance_on_the_odds},
        {"c3", 0},
        {"c3 c3 c3 c3", 0},
        // 3p comes from 2p + 1 by tile arithmetic; it is still looked up as 3p.
        {"c2 c2", ai.reliance_on_the_odds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visible);
        seen.resetVisibleTiles();
        for (const MahjongTileData& t : tiles(c.visible)) seen.updateVisibleTileArray(t);
        HandInterpretation r(hand);
        EXPECT_EQ(r.scoreHand(&ai), c.score);
        EXPECT_EQ(r.scoreHand(nullptr), 0);
    }
}

TEST(Reading, EveryPairOfCleanTilesFormsItsPartialMelds) {
    HandInterpretation r(LogicalHand("m4 m5 m6 m6"));
    r.generatePartialMelds();
    ASSERT_TRUE(r.partial_melds.has_value());
    // m4m5, m4m6 twice, m5m6 twice, m6m6: a tile takes part in every one it can form.
    EXPECT_EQ(r.partial_melds->size(), 6u);
    r.partial_melds->clear();
    r.generatePartialMelds();  // generated once only
    EXPECT_TRUE(r.partial_melds->empty());
}

TEST(ReadingCache, ADecisionReadsEachMultisetOnce) {
    ReadingCache cache;
    const AIPersonality ai = AIPersonality::base();
    const LogicalHand a("m1 m2 m3 m4 m5 m6 dr");
    const LogicalHand b("dr m6 m5 m4 m3 m2 m1");  // the same tiles in another order
    const size_t first = cache.summarize(a, &ai).readings.size();
    const size_t nodes = cache.size();
    EXPECT_EQ(cache.summarize(b, &ai).readings.size(), first);
    EXPECT_EQ(cache.size(), nodes);

    engine::LogCapture log;
    EXPECT_TRUE(cache.summarize(LogicalHand("m1 m2 m3 xx"), &ai).readings.empty());
    EXPECT_TRUE(log.contains("Hand not read"));
}

}  // namespace
}  // namespace riichi
