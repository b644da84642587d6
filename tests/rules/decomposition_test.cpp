// checkValid: the first-fit answer to "is it complete", and the shape tests
// beside it (seven pairs, ryanpeikou, thirteen orphans) and the counting helpers.
#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "hand_test_util.hpp"
#include "rules/logical_hand.hpp"

namespace riichi {
namespace {

using namespace riichi::testing;

struct FirstFitCase {
    const char* name;
    const char* concealed;
    std::vector<MeldData> called;
    bool complete;
    const char* melds;  // expected meldsString after checkValid
};

TEST(Decomposition, FirstFitReadingAndMeldOrder) {
    const std::vector<FirstFitCase> cases = {
        {"three identical runs, never three triples",
         "b1 b1 b1 b2 b2 b2 b3 b3 b3 c5 c6 c7 dw dw",
         {},
         true,
         "PAIR:  dw dw | RUN:  b1 b2 b3 | RUN:  b1 b2 b3 | RUN:  b1 b2 b3 | RUN:  c5 c6 c7"},
        {"ryanpeikou shape is four runs, not seven pairs",
         "b2 b2 b3 b3 b4 b4 m6 m6 m7 m7 m8 m8 we we",
         {},
         true,
         "PAIR:  we we | RUN:  b2 b3 b4 | RUN:  b2 b3 b4 | RUN:  m6 m7 m8 | RUN:  m6 m7 m8"},
        {"called melds first, then pair, triples, runs",
         "c3 c4 c5 m7 m7 m7 we we",
         {pon("dr"), pon("b9")},
         true,
         "TRIP:  dr dr dr (open) | TRIP:  b9 b9 b9 (open) | PAIR:  we we | TRIP:  m7 m7 m7 | "
         "RUN:  c3 c4 c5"},
        {"quads stay as they are",
         "b1 b2 b3 c7 c8 c9 m5 m5 m5 wn wn",
         {closedKan("dg")},
         true,
         "NO TYPE: dg dg dg dg | PAIR:  wn wn | TRIP:  m5 m5 m5 | RUN:  b1 b2 b3 | "
         "RUN:  c7 c8 c9"},
        {"lowest pair position wins",
         "b1 b1 b1 b2 b3 c4 c5 c6 m7 m8 m9 dr dr dr",
         {},
         true,
         "PAIR:  b1 b1 | TRIP:  dr dr dr | RUN:  b1 b2 b3 | RUN:  c4 c5 c6 | RUN:  m7 m8 m9"},
        {"four copies are not two pairs",
         "b1 b1 b1 b1 c2 c2 c5 c5 m8 m8 dw dw dr dr",
         {},
         false,
         ""},
        {"one tile short", "b1 b2 b3 c4 c5 c6 m7 m8 m9 dr dr we", {}, false, ""},
        {"open hand with one call",
         "b2 b3 b4 c6 c6 c6 m1 m1 m1 dr dr",
         {chi("b6 b7 b8")},
         true,
         "RUN:  b6 b7 b8 (open) | PAIR:  dr dr | TRIP:  c6 c6 c6 | TRIP:  m1 m1 m1 | "
         "RUN:  b2 b3 b4"},
    };
    for (const FirstFitCase& c : cases) {
        LogicalHand h(c.concealed);
        for (const MeldData& m : c.called) {
            h.melds.push_back(m);
            h.open = h.open || m.open;
        }
        EXPECT_EQ(h.checkValid(), c.complete) << c.name;
        if (c.complete) {
            EXPECT_EQ(meldsString(h), c.melds) << c.name;
            EXPECT_TRUE(h.tiles.empty()) << c.name;
        }
    }
}

TEST(Decomposition, SevenPairsKeepsTheTilesAndAddsSortedPairs) {
    LogicalHand h("dg dg b1 b1 c4 c4 m7 m7 we we ws ws dw dw");
    ASSERT_TRUE(h.checkChiitoitsu());
    ASSERT_TRUE(h.checkValid());
    EXPECT_EQ(meldsString(h),
              "PAIR:  b1 b1 | PAIR:  c4 c4 | PAIR:  m7 m7 | PAIR:  we we | PAIR:  ws ws | "
              "PAIR:  dw dw | PAIR:  dg dg");
    EXPECT_EQ(h.tiles.size(), 14u);
}

TEST(Decomposition, FailureKeepsCalledMeldsAndSortsTheTiles) {
    LogicalHand h = handWith("dr c5 b1 b2 we b3 c7 m1 m9 m9 ws", {pon("wn")});
    EXPECT_FALSE(h.checkValid());
    EXPECT_EQ(meldsString(h), "TRIP:  wn wn wn (open)");
    EXPECT_EQ(tileListString(h.tiles), "b1 b2 b3 c5 c7 m1 m9 m9 we ws dr");
}

TEST(Decomposition, ClosedMeldsOfAnEarlierSearchAreDropped) {
    LogicalHand h = handWith("b1 b2 b3 c4 c4", {pon("dr"), chi("m1 m2 m3")});
    h.melds.push_back(MeldData(tiles("c7 c8 c9"), MeldType::straight, false));
    h.clearClosedMelds();
    EXPECT_EQ(meldsString(h), "TRIP:  dr dr dr (open) | RUN:  m1 m2 m3 (open)");
}

TEST(Decomposition, ThirteenOrphansIsNoDecompositionButItsOwnShape) {
    engine::LogCapture cap;
    LogicalHand kokushi("b1 b9 c1 c9 m1 m9 we ws ww wn dw dg dr we");
    EXPECT_TRUE(kokushi.checkKokushi());
    EXPECT_TRUE(cap.contains("Kokushi detected!"));
    EXPECT_FALSE(kokushi.checkValid());

    EXPECT_FALSE(LogicalHand("b1 b9 c1 c9 m1 m9 we ws ww wn dw dg dr b5").checkKokushi());
    EXPECT_FALSE(LogicalHand("b1 b9 c1 c9 m1 m9 we ws ww wn dw dg dr").checkKokushi());
    EXPECT_FALSE(LogicalHand("b1 b9 c1 c9 m1 m9 we ws ww wn dw dg dg dg").checkKokushi());
}

TEST(Decomposition, TwentyTilesAreRefusedWithALogLine) {
    engine::LogCapture cap;
    LogicalHand h("b1 b2 b3 b4 b5 b6 b7 b8 b9 c1 c2 c3 c4 c5 c6 c7 c8 c9 m1 m2");
    EXPECT_FALSE(h.checkValid());
    EXPECT_TRUE(
        cap.contains("There are at least 19 tiles in this hand so it's PROBABLY not what you "
                     "wanted "));
}

TEST(Decomposition, EmptyHandIsNotComplete) {
    LogicalHand h;
    EXPECT_FALSE(h.checkValid());
}

TEST(Decomposition, RyanpeikouShapeTest) {
    EXPECT_TRUE(LogicalHand().checkRyanpeikou(tiles("b2 b2 b3 b3 b4 b4 m6 m6 m7 m7 m8 m8 we we")));
    EXPECT_TRUE(LogicalHand().checkRyanpeikou(tiles("c1 c1 c2 c2 c3 c3 c1 c1 c2 c2 c3 c3 dr dr")));
    EXPECT_FALSE(LogicalHand().checkRyanpeikou(tiles("b1 b1 c4 c4 m7 m7 we we ws ws dw dw dg dg")));
    EXPECT_FALSE(LogicalHand().checkRyanpeikou(tiles("b2 b2 b3 b3 b4 b4 m6 m7 m8 c1 c2 c3 we we")));
    LogicalHand open_hand;
    open_hand.open = true;
    EXPECT_FALSE(open_hand.checkRyanpeikou(tiles("b2 b2 b3 b3 b4 b4 m6 m6 m7 m7 m8 m8 we we")));
}

TEST(Decomposition, CountingHelpers) {
    EXPECT_EQ(LogicalHand::countTriples(tiles("b1 b1 b1 c2 c2 c2 c2 m3 m3 dr dr dr")), 3);
    EXPECT_EQ(LogicalHand::countStraights(tiles("b1 b2 b3 b4 b5 b6 c7")), 2);
    EXPECT_EQ(LogicalHand::countStraights(tiles("b1 b2")), 0);
    EXPECT_EQ(LogicalHand::countStraights(tiles("we ws ww")), 0);

    TileList list = tiles("b1 b3 b2 c5");
    EXPECT_TRUE(LogicalHand::removeStraight(list));
    EXPECT_EQ(tileListString(list), "c5");
    EXPECT_FALSE(LogicalHand::removeStraight(list));

    const LogicalHand h = handWith(
        "b1", {pon("dr"), chi("c1 c2 c3"), openKan("m5"), closedKan("we"), chi("b7 b8 b9")});
    EXPECT_EQ(h.countPonsOrKans(), 3);
    EXPECT_EQ(h.countChis(), 2);
}

}  // namespace
}  // namespace riichi
