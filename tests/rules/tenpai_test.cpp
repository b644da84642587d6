// Tenpai and waits: every tile that completes the hand, per discard, with the
// wait kind of the best reading; the thirteen-tile question; the helpers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bench/hand_gen.hpp"
#include "engine/log.hpp"
#include "hand_test_util.hpp"
#include "rules/logical_hand.hpp"

namespace riichi {
namespace {

using namespace riichi::testing;
using W = WaitTile::WaitType;

struct Expected {
    const char* removal;
    const char* wait;
    W type;
};

std::string expectedWaits(const std::vector<Expected>& list) {
    std::string s;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) s += ", ";
        s += std::string(list[i].removal) + "->" + list[i].wait + ":" + waitTypeName(list[i].type);
    }
    return s;
}

struct TenpaiCase {
    const char* name;
    const char* concealed;  // written in sorted order, so the discard order is plain
    std::vector<MeldData> called;
    std::vector<Expected> waits;
};

// The order is fixed: discards in the order of the concealed tiles (every copy
// its own entry), and for each discard its waits in ascending tile order.
TEST(FourteenTenpai, ListsEveryCompletingTilePerDiscard) {
    const std::vector<TenpaiCase> cases = {
        {"two-sided wait after dropping the odd honour",
         "b1 b2 b3 b5 b6 c4 c5 c6 c9 c9 m7 m8 m9 we",
         {},
         {{"we", "b4", W::open}, {"we", "b7", W::open}}},
        {"edge wait", "b1 b1 b2 b2 b3 c4 c5 c6 c9 m7 m8 m9 dw dw", {}, {{"c9", "b3", W::edge}}},
        {"closed wait", "b1 b2 b3 b4 b6 c4 c5 c6 m7 m8 m9 dr dr wn", {}, {{"wn", "b5", W::middle}}},
        // Both pairs of a shanpon are waits.
        {"shanpon lists both pairs",
         "b1 b2 b3 b5 b5 c1 c2 c3 c7 c7 m4 m5 m6 dr",
         {},
         {{"dr", "b5", W::twopair}, {"dr", "c7", W::twopair}}},
        // A nobetan waits on both ends as single waits; dropping either end
        // instead leaves a single wait on the honour.
        {"nobetan",
         "b2 b3 b4 b5 c1 c2 c3 m4 m5 m6 dw dw dw wn",
         {},
         {{"b2", "wn", W::pair},
          {"b5", "wn", W::pair},
          {"wn", "b2", W::pair},
          {"wn", "b5", W::pair}}},
        // 3-4-5-6-7 waits on 2, 5 and 8.
        {"three-sided run",
         "b3 b4 b5 b6 b7 c2 c2 m1 m2 m3 dg dg dg wn",
         {},
         {{"wn", "b2", W::open}, {"wn", "b5", W::open}, {"wn", "b8", W::open}}},
        // b6 is a single wait in one reading and a two-sided one in the other;
        // the two-sided reading (pinfu) scores better. Each copy of b6 is a discard.
        {"best reading decides the wait kind",
         "b4 b5 b6 b6 c1 c2 c3 c4 c5 c6 m7 m8 m9 wn",
         {},
         {{"b6", "wn", W::pair},
          {"b6", "wn", W::pair},
          {"wn", "b3", W::open},
          {"wn", "b6", W::open}}},
        {"six pairs and a single",
         "b1 b1 b4 b4 c2 c2 c8 c8 m5 m5 we we wn dr",
         {},
         {{"wn", "dr", W::pair}, {"dr", "wn", W::pair}}},
        {"thirteen-sided orphans",
         "b1 b9 c1 c5 c9 m1 m9 we ws ww wn dw dg dr",
         {},
         {{"c5", "b1", W::thirteen},
          {"c5", "b9", W::thirteen},
          {"c5", "c1", W::thirteen},
          {"c5", "c9", W::thirteen},
          {"c5", "m1", W::thirteen},
          {"c5", "m9", W::thirteen},
          {"c5", "we", W::thirteen},
          {"c5", "ws", W::thirteen},
          {"c5", "ww", W::thirteen},
          {"c5", "wn", W::thirteen},
          {"c5", "dw", W::thirteen},
          {"c5", "dg", W::thirteen},
          {"c5", "dr", W::thirteen}}},
        {"single-sided orphans",
         "b1 b1 b9 c1 c5 c9 m1 m9 we ws ww wn dw dg",
         {},
         {{"c5", "dr", W::koku_single}}},
        // Holding all four b1 leaves the discard of wn waiting on a fifth b1,
        // which does not exist: only the b1 discards are tenpai.
        {"a tile held four times is no wait",
         "b1 b1 b1 b1 c5 c6 c7 m2 m3 m4 dr dr dr wn",
         {},
         {{"b1", "wn", W::pair},
          {"b1", "wn", W::pair},
          {"b1", "wn", W::pair},
          {"b1", "wn", W::pair}}},
        // Beside four b1, dropping dr waits on b4 alone (a fifth b1 does not exist).
        {"b4 beside four b1",
         "b1 b1 b1 b1 b2 b3 b4 c5 c6 c7 m2 m3 m4 dr",
         {},
         {{"b1", "dr", W::pair},
          {"b1", "dr", W::pair},
          {"b1", "dr", W::pair},
          {"b1", "dr", W::pair},
          {"b4", "dr", W::pair},
          {"dr", "b4", W::pair}}},
        // Only concealed tiles are discards; a called meld's tiles never are.
        {"open hand",
         "b2 b3 c4 c4 m6 m7 m8 dr",
         {pon("wn"), chi("c7 c8 c9")},
         {{"dr", "b1", W::open}, {"dr", "b4", W::open}}},
        // The closed quad holds all four b5: 3-4 waits on b2 alone.
        {"a quad uses up its tile",
         "b3 b4 c1 c2 c3 m7 m8 m9 dr dr wn",
         {closedKan("b5")},
         {{"wn", "b2", W::open}}},
        {"closed quad counts as three",
         "b5 b6 c2 c2 c2 m1 m2 m3 we we wn",
         {closedKan("dr")},
         {{"wn", "b4", W::open}, {"wn", "b7", W::open}}},
    };
    for (const TenpaiCase& c : cases) {
        LogicalHand h = handWith(c.concealed);
        for (const MeldData& m : c.called) {
            h.melds.push_back(m);
            h.open = h.open || m.open;
        }
        EXPECT_EQ(h.checkFourteenTenpai(), !c.waits.empty()) << c.name;
        EXPECT_EQ(h.waits.size(), h.removals.size()) << c.name;
        EXPECT_EQ(waitsString(h), expectedWaits(c.waits)) << c.name;
    }
}

TEST(FourteenTenpai, NineGatesWaitsOnEveryTileOfTheSuit) {
    LogicalHand h("c1 c1 c1 c2 c3 c4 c5 c6 c7 c8 c9 c9 c9 dr");
    ASSERT_TRUE(h.checkFourteenTenpai());
    std::string dr_waits;
    for (size_t i = 0; i < h.waits.size(); ++i)
        if (h.removals[i] == T("dr")) dr_waits += h.waits[i].tile.getShortName() + " ";
    EXPECT_EQ(dr_waits, "c1 c2 c3 c4 c5 c6 c7 c8 c9 ");
}

// Two readings complete the hand on c5 (the 3-4 run or the c5 pair) and score
// alike; the wait still has a kind, never "not determined".
TEST(FourteenTenpai, EveryWaitHasAKindWhenReadingsTie) {
    LogicalHand h = handWith("b1 b1 b1 b4 b5 b6 c3 c4 c5 c5 c5", {pon("we")});
    ASSERT_TRUE(h.checkFourteenTenpai());
    int c5_on_c5 = 0;
    for (size_t i = 0; i < h.waits.size(); ++i) {
        EXPECT_NE(h.waits[i].type, W::notsure) << waitsString(h);
        if (h.removals[i] == T("c5") && h.waits[i].tile == T("c5")) {
            ++c5_on_c5;
            EXPECT_TRUE(h.waits[i].type == W::pair || h.waits[i].type == W::open) << waitsString(h);
        }
    }
    EXPECT_EQ(c5_on_c5, 3);  // one entry per copy of the discard
}

// The tenpai search ranks the readings of a wait by what sets them apart; scoring
// each in full must pick the same wait, whatever the round's circumstances add.
TEST(FourteenTenpai, QuickWaitRankingAgreesWithFullScoring) {
    const std::vector<GeneratedHand> hands = generateHands(424242, 3000);
    auto waitsOf = [](LogicalHand h) {
        h.checkFourteenTenpai();
        return waitsString(h);
    };
    int differing = 0, pending_shapes = 0;
    for (size_t i = 0; i < hands.size(); ++i) {
        TileList doras, uras;
        LogicalHand h = hands[i].build(doras, uras);
        // Each hand gets one of the circumstances the benchmark set leaves out.
        switch (i % 8) {
            case 0:
                h.haitei_possible = true;
                break;
            case 1:
                h.houtei_possible = true;
                break;
            case 2:
                h.rinshan_possible = h.chankan_possible = true;
                break;
            case 3:
                h.rules = Rules::of(RulePreset::standard);
                h.aka_dora_count = 2;
                break;
            case 4:
                h.tenhou_possible = true;
                break;
            case 5:
                h.nagashi_possible = true;
                break;
            case 6:
                h.seat_wind = h.table_wind;
                h.rules.double_wind_pair_four_fu = true;
                break;
            default:
                break;
        }
        rules_detail::full_wait_ranking = false;
        const std::string quick = waitsOf(h);
        rules_detail::full_wait_ranking = true;
        const std::string full = waitsOf(h);
        rules_detail::full_wait_ranking = false;
        pending_shapes += hands[i].shape == HandShape::flush;
        if (quick != full && ++differing <= 3)
            ADD_FAILURE() << h.getHandString(false) << "\nquick: " << quick << "\nfull:  " << full;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(pending_shapes, 50);  // the flushes, where readings disagree most
}

TEST(FourteenTenpai, NotTenpaiOrWrongSizeGivesNoWaits) {
    LogicalHand far("b1 b4 b7 c2 c5 c8 m3 m6 m9 we ws ww wn dr");
    EXPECT_FALSE(far.checkFourteenTenpai());
    EXPECT_TRUE(far.waits.empty());
    EXPECT_TRUE(far.removals.empty());

    LogicalHand thirteen("b1 b2 b3 c4 c5 c6 m7 m8 m9 dr dr we ws");
    EXPECT_FALSE(thirteen.checkFourteenTenpai());
    EXPECT_TRUE(thirteen.waits.empty());
}

TEST(FourteenTenpai, ASecondSearchStartsFromEmptyLists) {
    LogicalHand h("b1 b2 b3 b5 b6 c4 c5 c6 c9 c9 m7 m8 m9 we");
    ASSERT_TRUE(h.checkFourteenTenpai());
    ASSERT_TRUE(h.checkFourteenTenpai());
    EXPECT_EQ(h.waits.size(), 2u);
    EXPECT_EQ(h.removals.size(), 2u);
}

TEST(FourteenTenpai, PotentialPinfuStaysTheSearchsOwnMeasure) {
    // The honour about to be discarded is still among the concealed tiles.
    LogicalHand with_honour("b1 b2 b3 b5 b6 c4 c5 c6 c9 c9 m7 m8 m9 we");
    ASSERT_TRUE(with_honour.checkFourteenTenpai());
    EXPECT_FALSE(with_honour.potential_pinfu);

    LogicalHand simples("b1 b2 b3 b5 b6 c4 c5 c6 c9 c9 m7 m8 m9 m1");
    ASSERT_TRUE(simples.checkFourteenTenpai());
    EXPECT_TRUE(simples.potential_pinfu);
}

// ---- the thirteen-tile question ----------------------------------------------------

TEST(ThirteenTenpai, AnswersALeftoverOnlyWhenSomeTileCompletesTheHand) {
    struct Case {
        const char* name;
        const char* tiles;
        bool tenpai;
        size_t leftover;  // 0: not checked
    };
    const std::vector<Case> cases = {
        {"two-sided", "b1 b2 b3 b5 b6 c4 c5 c6 c9 c9 m7 m8 m9", true, 2},
        {"single wait", "b1 b2 b3 c4 c5 c6 m7 m8 m9 dr dr dr we", true, 1},
        {"shanpon", "b1 b2 b3 b5 b5 c1 c2 c3 c7 c7 m4 m5 m6", true, 0},
        {"nobetan", "b2 b3 b4 b5 c1 c2 c3 m4 m5 m6 dw dw dw", true, 0},
        {"seven pairs", "b1 b1 b4 b4 c2 c2 c8 c8 m5 m5 we we dr", true, 1},
        {"thirteen orphans", "b1 b9 c1 c9 m1 m9 we ws ww wn dw dg dr", true, 13},
        {"twelve orphans", "b1 b1 b9 c1 c9 m1 m9 we ws ww wn dw dg", true, 12},
        {"two different dragons", "b1 b2 b3 c4 c5 c6 m7 m8 m9 b5 b5 dw dg", false, 0},
        {"b9 and c1 are no partial run", "b1 b2 b3 c4 c5 c6 m7 m8 m9 b5 b5 b9 c1", false, 0},
        {"six pairs and a triple", "b1 b1 b1 b4 b4 c2 c2 c8 c8 m5 m5 we we", false, 0},
        {"orphans with a simple", "b1 b9 c1 c9 m1 m9 we ws ww wn dw dg b5", false, 0},
        // The only completing tile would be a fifth b1.
        {"waiting on a fifth copy", "b1 b1 b1 b1 c5 c6 c7 m2 m3 m4 dr dr dr", false, 0},
    };
    const LogicalHand h;
    for (const Case& c : cases) {
        const std::optional<TileList> rest = h.checkThirteenTenpai(tiles(c.tiles));
        EXPECT_EQ(rest.has_value(), c.tenpai) << c.name;
        if (rest && c.leftover) {
            EXPECT_EQ(rest->size(), c.leftover) << c.name;
        }
    }
}

TEST(ThirteenTenpai, LeavesTheHandUntouched) {
    LogicalHand h("b1 b2 b3");
    const TileList list = tiles("b1 b2 b3 b5 b6 c4 c5 c6 c9 c9 m7 m8 m9");
    ASSERT_TRUE(h.checkThirteenTenpai(list).has_value());
    EXPECT_EQ(tileListString(h.tiles), "b1 b2 b3");
    EXPECT_TRUE(h.melds.empty());
}

// ---- helpers -------------------------------------------------------------------------------

TEST(FindWaitTiles, TurnsALeftoverIntoWaits) {
    struct Case {
        const char* leftover;
        std::vector<std::pair<const char*, W>> waits;  // compared as a set
    };
    const std::vector<Case> cases = {
        {"dr", {{"dr", W::pair}}},
        {"c3 c3", {{"c3", W::twopair}}},
        {"b1 b2", {{"b3", W::edge}}},
        {"b8 b9", {{"b7", W::edge}}},
        {"b4 b5", {{"b3", W::open}, {"b6", W::open}}},
        {"m4 m6", {{"m5", W::middle}}},
        {"b1 c5", {}},
        {"b1 b9 c1 c9 m1 m9 we ws ww wn dw dg", {{"dr", W::koku_single}}},
    };
    for (const Case& c : cases) {
        LogicalHand h;
        const std::optional<WaitList> got = h.findWaitTiles(tiles(c.leftover), T("wn"));
        ASSERT_TRUE(got.has_value()) << c.leftover;
        ASSERT_EQ(got->size(), c.waits.size()) << c.leftover;
        for (const auto& [tile, type] : c.waits)
            EXPECT_TRUE(got->contains(WaitTile(T(tile), type))) << c.leftover << " " << tile;
    }
}

TEST(FindWaitTiles, ThirteenOrphansWaitOnAllThirteen) {
    LogicalHand h;
    const auto got = h.findWaitTiles(tiles("b1 b9 c1 c9 m1 m9 we ws ww wn dw dg dr"), T("b5"));
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->size(), 13u);
    for (const WaitTile& w : *got) EXPECT_EQ(w.type, W::thirteen);
}

TEST(FindWaitTiles, DescendingRunIsRefusedWithALogLine) {
    engine::LogCapture cap;
    LogicalHand h;
    EXPECT_FALSE(h.findWaitTiles(tiles("b5 b4"), T("wn")).has_value());
    EXPECT_TRUE(cap.contains("incomplete_melds wasn't sorted in findWaitTiles"));
}

TEST(PotentialPinfu, NeedsGoodTilesAndNoHonourInTheHand) {
    engine::LogCapture cap;
    LogicalHand simples("b2 b3 b4 c5 c6");
    EXPECT_TRUE(simples.checkPotentialPinfu(tiles("c5 c6")));
    TileList bad;
    bad.push_back(MahjongTileData::nullTile());
    bad.push_back(T("c6"));
    EXPECT_FALSE(simples.checkPotentialPinfu(bad));
    EXPECT_TRUE(cap.contains("bad incomplete melds in checkPotentialPinfu"));

    LogicalHand with_honour("b2 b3 b4 c5 c6 we");
    EXPECT_FALSE(with_honour.checkPotentialPinfu(tiles("c5 c6")));
}

TEST(WinningWaitFlag, SetsTheFlagOfTheTilesWaitKind) {
    LogicalHand h("b1 b2 b3 b5 b6 c4 c5 c6 c9 c9 m7 m8 m9 we");
    ASSERT_TRUE(h.checkFourteenTenpai());
    h.setWinningWaitFlag(T("c1"));  // not a wait: nothing set
    EXPECT_FALSE(h.open_wait || h.closed_wait || h.edge_wait || h.pair_wait || h.two_pair_wait);
    h.setWinningWaitFlag(T("b7"));
    EXPECT_TRUE(h.open_wait);
    EXPECT_FALSE(h.closed_wait || h.edge_wait || h.pair_wait || h.two_pair_wait);

    LogicalHand edge("b1 b1 b2 b2 b3 c4 c5 c6 c9 m7 m8 m9 dw dw");
    ASSERT_TRUE(edge.checkFourteenTenpai());
    edge.setWinningWaitFlag(T("b3"));
    EXPECT_TRUE(edge.edge_wait);
    EXPECT_FALSE(edge.open_wait);
}

}  // namespace
}  // namespace riichi
