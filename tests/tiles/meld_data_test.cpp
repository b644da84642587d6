// Melds and waits as values.
#include <gtest/gtest.h>

#include <string>

#include "../tile_text.hpp"
#include "tiles/meld_data.hpp"
#include "tiles/short_names.hpp"
#include "tiles/tile_data.hpp"

namespace riichi {
namespace {

MeldData meld(const char* s, MeldType type, bool open = false) {
    return MeldData(tiles(s), type, open);
}

TEST(MeldConstruction, EachConstructorSetsKindSuitAndFlag) {
    const MeldData empty;
    EXPECT_TRUE(empty.group.empty());
    EXPECT_EQ(empty.meld_type, MeldType::none);
    EXPECT_EQ(empty.meld_suit, TileSuit::bad_suit);
    EXPECT_FALSE(empty.open);

    const MeldData from_list = meld("c4 c5 c6", MeldType::straight, true);
    EXPECT_EQ(from_list.meld_suit, TileSuit::circle);
    EXPECT_EQ(from_list.meld_type, MeldType::straight);
    EXPECT_TRUE(from_list.open);
    EXPECT_EQ(from_list.firstValue(), TileValue::four);

    const MeldData from_empty_list(TileList{}, MeldType::triple, false);
    EXPECT_EQ(from_empty_list.meld_suit, TileSuit::bamboo);

    const MeldData three(T("dr"), T("dr"), T("dr"), MeldType::triple, true);
    EXPECT_EQ(three.meld_suit, TileSuit::dragon);
    ASSERT_EQ(three.group.size(), 3u);
    EXPECT_TRUE(three.open);

    const MeldData pair(T("m7"), T("m7"));
    EXPECT_EQ(pair.meld_type, MeldType::pair);
    EXPECT_EQ(pair.meld_suit, TileSuit::man);
    EXPECT_FALSE(pair.open);
}

TEST(MeldOperations, SortMeldDataOrdersStraightsOnly) {
    MeldData run = meld("b5 b3 b4", MeldType::straight);
    run.sortMeldData();
    EXPECT_EQ(run.group[0], T("b3"));
    EXPECT_EQ(run.group[1], T("b4"));
    EXPECT_EQ(run.group[2], T("b5"));

    MeldData not_a_run = meld("b5 b3 b4", MeldType::triple);
    not_a_run.sortMeldData();
    EXPECT_EQ(not_a_run.group[0], T("b5"));
    EXPECT_EQ(not_a_run.group[1], T("b3"));
}

TEST(MeldOperations, IsStraightLooksAtThreeAdjacentTilesOfOneSuit) {
    EXPECT_TRUE(MeldData::isStraight(tiles("b3 b4 b5")));
    EXPECT_TRUE(MeldData::isStraight(tiles("b5 b4 b3")));
    EXPECT_FALSE(MeldData::isStraight(tiles("b3 b4")));
    EXPECT_FALSE(MeldData::isStraight(tiles("b3 b4 b5 b6 b7")));
    EXPECT_FALSE(MeldData::isStraight(tiles("b3 b4 c5")));
    EXPECT_FALSE(MeldData::isStraight(tiles("we ws ww")));
    EXPECT_FALSE(MeldData::isStraight(tiles("b3 b5 b7")));
}

TEST(MeldOperations, TurnPonIntoKanMakesAnOpenQuad) {
    MeldData t = meld("c2 c2 c2", MeldType::triple, false);
    t.turnPonIntoKan(T("c2"));
    EXPECT_EQ(t.meld_type, MeldType::quad);
    EXPECT_TRUE(t.open);
    EXPECT_EQ(t.group.size(), 4u);
}

TEST(MeldOperations, GetStringLabelsEachKind) {
    EXPECT_EQ(meld("b1 b2 b3", MeldType::straight).getString(), "RUN:  b1 b2 b3");
    EXPECT_EQ(meld("dr dr", MeldType::pair).getString(), "PAIR:  dr dr");
    EXPECT_EQ(meld("c9 c9 c9", MeldType::triple).getString(), "TRIP:  c9 c9 c9");
    EXPECT_EQ(meld("m4 m4 m4 m4", MeldType::quad).getString(), "NO TYPE: m4 m4 m4 m4");
}

TEST(MeldOperations, TerminalHonourAndGreenTests) {
    struct Case {
        const char* group;
        MeldType type;
        bool terminal_in, terminal_only, honour_only, honour_or_terminal_only, green;
    };
    const std::vector<Case> cases = {
        {"dr dr", MeldType::pair, false, false, true, true, false},
        {"c9 c9 c9", MeldType::triple, true, true, false, true, false},
        {"b1 b2 b3", MeldType::straight, true, false, false, false, false},
        {"b2 b3 b4", MeldType::straight, false, false, false, false, true},
        {"b4 b5 b6", MeldType::straight, false, false, false, false, false},
        {"dg dg dg", MeldType::triple, false, false, true, true, true},
        {"we we we we", MeldType::quad, false, false, true, true, false},
        {"m7 m8 m9", MeldType::straight, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        const MeldData m = meld(c.group, c.type);
        EXPECT_EQ(m.terminalInMeld(), c.terminal_in) << c.group;
        EXPECT_EQ(m.terminalOnlyMeld(), c.terminal_only) << c.group;
        EXPECT_EQ(m.honourOnlyMeld(), c.honour_only) << c.group;
        EXPECT_EQ(m.honourOrTerminalOnly(), c.honour_or_terminal_only) << c.group;
        EXPECT_EQ(m.isGreen(), c.green) << c.group;
    }
    EXPECT_TRUE(MeldData().terminalOnlyMeld());
}

TEST(MeldOperations, ConcealedSetCoversClosedTriplesAndQuadsOnly) {
    EXPECT_TRUE(meld("c5 c5 c5", MeldType::triple).concealedSet());
    EXPECT_TRUE(meld("c5 c5 c5 c5", MeldType::quad).concealedSet());
    EXPECT_FALSE(meld("c5 c5 c5", MeldType::triple, true).concealedSet());
    EXPECT_FALSE(meld("c5 c5 c5 c5", MeldType::quad, true).concealedSet());
    EXPECT_FALSE(meld("c5 c6 c7", MeldType::straight).concealedSet());
    EXPECT_FALSE(meld("c5 c5", MeldType::pair).concealedSet());
    MeldData by_ron = meld("c5 c5 c5", MeldType::triple);
    by_ron.completed_by_ron = true;
    EXPECT_FALSE(by_ron.concealedSet());
}

TEST(WaitTiles, EqualWhenTileAndKindMatch) {
    using W = WaitTile::WaitType;
    EXPECT_EQ(WaitTile(T("b3"), W::edge), WaitTile(T("b3"), W::edge));
    EXPECT_FALSE(WaitTile(T("b3"), W::edge) == WaitTile(T("b3"), W::middle));
    EXPECT_FALSE(WaitTile(T("b3"), W::edge) == WaitTile(T("c3"), W::edge));
    EXPECT_EQ(WaitTile().type, W::notsure);
}

}  // namespace
}  // namespace riichi
