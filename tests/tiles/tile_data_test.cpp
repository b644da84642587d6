// Tile values: integer forms, short names, identity, arithmetic and tests,
// plus the table tile's value-side operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../tile_text.hpp"
#include "engine/debug_break.hpp"
#include "tiles/short_names.hpp"
#include "tiles/table_tile.hpp"
#include "tiles/tile_data.hpp"

namespace riichi {
namespace {

// The lenient reader under test, which takes any text.
MahjongTileData lenient(const char* s) {
    return MahjongTileData(std::string_view(s));
}

// ---- integer forms and names ---------------------------------------------------------

TEST(TileIntegerForm, EveryKindRoundTripsThroughIntAndShortName) {
    for (int32_t i = 0; i < 34; ++i) {
        const MahjongTileData t = MahjongTileData::fromInt(i);
        EXPECT_TRUE(t.isValid()) << i;
        EXPECT_EQ(t.toInt(), i);
        EXPECT_EQ(t.getInt(), i);
        const MahjongTileData back = lenient(t.getShortName().c_str());
        EXPECT_EQ(back, t) << t.getShortName();
        EXPECT_EQ(back.getInt(), i) << t.getShortName();
    }
}

TEST(TileIntegerForm, KnownKindsHaveTheirNamesAndForms) {
    struct Case {
        const char* short_name;
        int32_t int_form;
        TileValue val;
        TileSuit suit;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"b1", 0, TileValue::one, TileSuit::bamboo, "one bamboo"},
        {"b9", 8, TileValue::nine, TileSuit::bamboo, "nine bamboo"},
        {"c1", 9, TileValue::one, TileSuit::circle, "one circle"},
        {"c9", 17, TileValue::nine, TileSuit::circle, "nine circle"},
        {"m1", 18, TileValue::one, TileSuit::man, "one man"},
        {"m5", 22, TileValue::five, TileSuit::man, "five man"},
        {"m9", 26, TileValue::nine, TileSuit::man, "nine man"},
        {"we", 27, TileValue::east, TileSuit::wind, "east wind"},
        {"ws", 28, TileValue::south, TileSuit::wind, "south wind"},
        {"ww", 29, TileValue::west, TileSuit::wind, "west wind"},
        {"wn", 30, TileValue::north, TileSuit::wind, "north wind"},
        {"dw", 31, TileValue::white, TileSuit::dragon, "white dragon"},
        {"dg", 32, TileValue::green, TileSuit::dragon, "green dragon"},
        {"dr", 33, TileValue::red, TileSuit::dragon, "red dragon"},
    };
    for (const Case& c : cases) {
        const MahjongTileData t = lenient(c.short_name);
        EXPECT_EQ(t.val, c.val) << c.short_name;
        EXPECT_EQ(t.suit, c.suit) << c.short_name;
        EXPECT_EQ(t.getInt(), c.int_form) << c.short_name;
        EXPECT_EQ(MahjongTileData(c.val, c.suit).getInt(), c.int_form) << c.short_name;
        EXPECT_EQ(t.getName(), c.name);
        EXPECT_EQ(t.getShortName(), c.short_name);
    }
}

TEST(TileIntegerForm, NullTileHasItsOwnNames) {
    const MahjongTileData n = MahjongTileData::nullTile();
    EXPECT_EQ(n.val, TileValue::bad_value);
    EXPECT_EQ(n.suit, TileSuit::bad_suit);
    EXPECT_EQ(n.getInt(), -1);
    EXPECT_FALSE(n.isValid());
    EXPECT_EQ(n.getName(), "bad_value bad_suit");
    EXPECT_EQ(n.getShortName(), "b18");
}

TEST(TileIntegerForm, OutOfRangeIntegersGiveInvalidTiles) {
    EXPECT_FALSE(MahjongTileData::fromInt(-1).isValid());
    EXPECT_FALSE(MahjongTileData::fromInt(34).isValid());
    EXPECT_FALSE(MahjongTileData::fromInt(100).isValid());
}

// ---- identity --------------------------------------------------------------------------

TEST(TileIdentity, EqualityIgnoresTheCachedIntegerForm) {
    const MahjongTileData b6 = T("b5") + 1;
    EXPECT_EQ(b6, T("b6"));
    EXPECT_EQ(b6.getInt(), 4);  // still that of b5
    EXPECT_EQ(b6.toInt(), 5);   // recomputed
    EXPECT_NE(T("b5"), T("c5"));
}

TEST(TileIdentity, HashCodeIsSuitPlusSeventeenTimesValue) {
    EXPECT_EQ(T("b1").hashCode(), 0 + 17 * 1);
    EXPECT_EQ(T("c9").hashCode(), 1 + 17 * 9);
    EXPECT_EQ(T("dr").hashCode(), 4 + 17 * 17);
}

TEST(TileIdentity, MaxAndMinCompareValuesAndAnswerTheSecondOnATie) {
    EXPECT_EQ(max(T("b5"), T("c5")), T("c5"));
    EXPECT_EQ(min(T("b5"), T("c5")), T("c5"));
    EXPECT_EQ(max(T("b3"), T("c7")), T("c7"));
    EXPECT_EQ(max(T("c7"), T("b3")), T("c7"));
    EXPECT_EQ(min(T("b3"), T("c7")), T("b3"));
    EXPECT_EQ(min(T("c7"), T("b3")), T("b3"));
    EXPECT_TRUE(sameSuit(T("b3"), T("b9")));
    EXPECT_FALSE(sameSuit(T("b3"), T("c3")));
}

// ---- tests ------------------------------------------------------------------------------

TEST(TilePredicates, HonourTerminalGreenAndMyHonour) {
    struct Case {
        const char* tile;
        bool honour, terminal, green, my_honour_as_west;
    };
    const std::vector<Case> cases = {
        {"b1", false, true, false, false},  {"b2", false, false, true, false},
        {"b3", false, false, true, false},  {"b4", false, false, true, false},
        {"b5", false, false, false, false}, {"b6", false, false, true, false},
        {"b7", false, false, false, false}, {"b8", false, false, true, false},
        {"b9", false, true, false, false},  {"c2", false, false, false, false},
        {"m9", false, true, false, false},  {"we", true, false, false, true},
        {"ws", true, false, false, false},  {"ww", true, false, false, true},
        {"wn", true, false, false, false},  {"dw", true, false, false, true},
        {"dg", true, false, true, true},    {"dr", true, false, false, true},
    };
    const int32_t west = static_cast<int32_t>(TileValue::west);
    for (const Case& c : cases) {
        const MahjongTileData t = T(c.tile);
        EXPECT_EQ(t.isHonor(), c.honour) << c.tile;
        EXPECT_EQ(isHonor(t), c.honour) << c.tile;
        EXPECT_EQ(t.isTerminal(), c.terminal) << c.tile;
        EXPECT_EQ(t.isGreen(), c.green) << c.tile;
        EXPECT_EQ(isGreen(t), c.green) << c.tile;
        EXPECT_EQ(t.isMyHonor(west), c.my_honour_as_west) << c.tile;
    }
}

TEST(TilePredicates, AdjacentAndKanchan) {
    struct Case {
        const char* a;
        const char* b;
        bool adjacent, kanchan;
    };
    const std::vector<Case> cases = {
        {"b4", "b5", true, false},  {"b5", "b4", true, false},  {"b9", "c1", false, false},
        {"we", "ws", false, false}, {"dw", "dg", false, false}, {"b4", "b6", false, true},
        {"b1", "b3", false, true},  {"b3", "b1", false, true},  {"b5", "b5", false, false},
        {"b1", "c3", false, false}, {"we", "ww", false, false}, {"c7", "c9", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isAdjacent(T(c.a), T(c.b)), c.adjacent) << c.a << " " << c.b;
        EXPECT_EQ(isKanchan(T(c.a), T(c.b)), c.kanchan) << c.a << " " << c.b;
    }
}

TEST(TilePredicates, ValidityFollowsSuitValueAndForm) {
    EXPECT_TRUE(T("b1").isValid());
    EXPECT_TRUE(T("dr").isValid());
    // A number value passes with any real suit.
    const MahjongTileData wind_three = lenient("w3");
    EXPECT_EQ(wind_three.suit, TileSuit::wind);
    EXPECT_EQ(wind_three.val, TileValue::three);
    EXPECT_TRUE(wind_three.isValid());
    // A dragon value needs the dragon suit, a wind value the wind suit.
    EXPECT_FALSE(MahjongTileData(TileValue::white, TileSuit::bamboo).isValid());
    EXPECT_FALSE(MahjongTileData(TileValue::east, TileSuit::dragon).isValid());
}

// A red five is a five to every rule; only its mark (and its name) tells it apart, and
// nothing derived from it (a neighbour, the dora it indicates) is red.
TEST(RedFives, AreFivesWhoseMarkNothingDerivedKeeps) {
    MahjongTileData red;
    ASSERT_TRUE(parseShortName("m0", red));
    EXPECT_EQ(red, T("m5"));
    EXPECT_EQ(red.toInt(), T("m5").toInt());
    EXPECT_FALSE(tileOrderLess(red, T("m5")) || tileOrderLess(T("m5"), red));
    EXPECT_EQ(red.plain().getShortName(), "m5");
    EXPECT_FALSE((red + 1).red_five);
    EXPECT_FALSE((red - 1).red_five);
    MahjongTileData dora = red;
    dora.setDora();
    EXPECT_EQ(dora.getShortName(), "m6");
    EXPECT_EQ(lenient("b0").getShortName(), "b0");
}

// ---- arithmetic ------------------------------------------------------------------------

TEST(TileArithmetic, StepsWithinTheSuitAndFallsOffToTheNullTile) {
    const MahjongTileData null_tile = MahjongTileData::nullTile();
    struct Case {
        const char* tile;
        int32_t n;
        MahjongTileData expected;
    };
    const std::vector<Case> cases = {
        {"b8", 1, T("b9")},   {"b9", 1, null_tile}, {"b1", -1, null_tile},
        {"we", 1, T("ws")},   {"wn", 1, null_tile}, {"dw", 1, T("dg")},
        {"dr", 1, null_tile}, {"c5", -2, T("c3")},  {"m2", 7, T("m9")},
    };
    for (const Case& c : cases) {
        const MahjongTileData got = c.n >= 0 ? T(c.tile) + c.n : T(c.tile) - (-c.n);
        EXPECT_EQ(got, c.expected) << c.tile << " " << c.n;
        if (c.expected == null_tile) {
            EXPECT_EQ(got.getInt(), -1) << c.tile << " " << c.n;
        }
    }
}

TEST(TileArithmetic, HonourMinusTwoIsAWindSuitedNine) {
    const MahjongTileData t = T("we") - 2;
    EXPECT_EQ(t.val, TileValue::nine);
    EXPECT_EQ(t.suit, TileSuit::wind);
    EXPECT_TRUE(t.isValid());
}

TEST(TileArithmetic, SetDoraTurnsIndicatorsIntoDoraWithWraps) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"b1", "b2"}, {"b8", "b9"}, {"b9", "b1"}, {"c9", "c1"}, {"m9", "m1"}, {"we", "ws"},
        {"ws", "ww"}, {"ww", "wn"}, {"wn", "we"}, {"dw", "dg"}, {"dg", "dr"}, {"dr", "dw"},
    };
    for (const auto& [indicator, dora] : cases) {
        MahjongTileData t = T(indicator);
        t.setDora();
        EXPECT_EQ(t, T(dora)) << indicator;
    }
}

// ---- short names ----------------------------------------------------------------------------

TEST(ShortNames, LenientReaderLooksAtTwoCharacters) {
    EXPECT_EQ(lenient("b1xyz"), T("b1"));
    EXPECT_EQ(lenient("ww").val, TileValue::west);
    EXPECT_EQ(lenient("dw").val, TileValue::white);
}

TEST(ShortNames, BadCharactersAskForADebugBreakAndLeaveTheNullPart) {
    const uint64_t before = engine::debugBreakCount();
    const MahjongTileData bad_suit = lenient("x1");
    EXPECT_EQ(bad_suit.suit, TileSuit::bad_suit);
    EXPECT_EQ(bad_suit.val, TileValue::one);
    EXPECT_FALSE(bad_suit.isValid());
    EXPECT_GT(engine::debugBreakCount(), before);

    const uint64_t mid = engine::debugBreakCount();
    const MahjongTileData bad_value = lenient("bq");
    EXPECT_EQ(bad_value.suit, TileSuit::bamboo);
    EXPECT_EQ(bad_value.val, TileValue::bad_value);
    EXPECT_FALSE(bad_value.isValid());
    EXPECT_GT(engine::debugBreakCount(), mid);
}

TEST(ShortNames, StrictReaderAcceptsOnlyTheThirtyFourNamesAndTheRedFives) {
    MahjongTileData out;
    EXPECT_TRUE(parseShortName("c7", out));
    EXPECT_EQ(out, T("c7"));
    EXPECT_TRUE(parseShortName("ww", out));
    EXPECT_EQ(out, T("ww"));
    for (const char* red : {"b0", "c0", "m0"}) {
        ASSERT_TRUE(parseShortName(red, out)) << red;
        EXPECT_TRUE(out.red_five) << red;
        EXPECT_EQ(out.getShortName(), red);
    }
    for (const char* bad : {"", "b", "w0", "d0", "x1", "w3", "b10", "dx", "c7 "}) {
        EXPECT_FALSE(parseShortName(bad, out)) << '"' << bad << '"';
    }
}

TEST(ShortNames, TileListReaderAppendsAndNamesTheBadToken) {
    TileList out;
    out.push_back(T("dr"));
    EXPECT_FALSE(parseTileList("b1 b2  c3", out));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], T("dr"));
    EXPECT_EQ(out[3], T("c3"));
    EXPECT_EQ(tileListString(out), "dr b1 b2 c3");

    TileList bad;
    const ParseError err = parseTileList("b1 x1 b3", bad);
    EXPECT_TRUE(err);
    EXPECT_NE(err.message.find("x1"), std::string::npos) << err.message;
}

TEST(ShortNames, TileListReaderRefusesMoreThanTheListHolds) {
    std::string text;
    for (size_t i = 0; i <= kTileListCapacity; ++i) text += i ? " b1" : "b1";
    TileList out;
    EXPECT_TRUE(parseTileList(text, out));
}

// ---- table tiles and melds ------------------------------------------------------------------

TEST(TableTile, CreationNamesTheTileAndFillsItsValue) {
    const MahjongTile b5(TileValue::five, TileSuit::bamboo);
    EXPECT_EQ(b5.tile_name, "5 bamboo");
    EXPECT_EQ(b5.data, T("b5"));
    EXPECT_EQ(b5.data.getInt(), 4);
    EXPECT_EQ(b5.toData(), T("b5"));
    EXPECT_EQ(b5.facing, MahjongTile::FacingDir::up);

    const MahjongTile east(TileValue::east, TileSuit::wind);
    EXPECT_EQ(east.tile_name, "east wind");
    const MahjongTile red(TileValue::red, TileSuit::dragon);
    EXPECT_EQ(red.tile_name, "red dragon");
}

TEST(TableTile, CopyKeepsSuitValueLocationAndName) {
    MahjongTile t(TileValue::nine, TileSuit::man);
    t.tile_location = TileLocation::west_hand;
    const MahjongTile copy(t);
    EXPECT_EQ(copy.tile_suit, TileSuit::man);
    EXPECT_EQ(copy.tile_value, TileValue::nine);
    EXPECT_EQ(copy.tile_location, TileLocation::west_hand);
    EXPECT_EQ(copy.tile_name, "9 man");
    EXPECT_EQ(copy.parent_tile_controller, nullptr);
}

TEST(TableTile, FlipAddValueAndComparisons) {
    MahjongTile indicator(TileValue::three, TileSuit::circle);
    indicator.setFaceDown();
    indicator.flipTile();
    EXPECT_EQ(indicator.facing, MahjongTile::FacingDir::up);
    indicator.flipTile();
    EXPECT_EQ(indicator.facing, MahjongTile::FacingDir::down);

    indicator.addValue(2);
    EXPECT_EQ(indicator.tile_value, TileValue::five);
    EXPECT_EQ(indicator.data, T("c3"));  // the value form keeps the tile's identity

    const MahjongTile c4(TileValue::four, TileSuit::circle);
    const MahjongTile c4b(TileValue::four, TileSuit::circle);
    const MahjongTile b4(TileValue::four, TileSuit::bamboo);
    const MahjongTile c5(TileValue::five, TileSuit::circle);
    EXPECT_TRUE(MahjongTile::tileCompare(c4, c4b));
    EXPECT_FALSE(MahjongTile::tileCompare(c4, b4));
    EXPECT_TRUE(MahjongTile::tileThreeSuitCompare(c4, c4b, c5));
    EXPECT_FALSE(MahjongTile::tileThreeSuitCompare(c4, b4, c5));
    EXPECT_TRUE(c4.isAdjacent(c5));
    EXPECT_FALSE(c4.isAdjacent(b4));
    const MahjongTile we(TileValue::east, TileSuit::wind);
    const MahjongTile ws(TileValue::south, TileSuit::wind);
    EXPECT_FALSE(we.isAdjacent(ws));
}

TEST(TableMeld, ToDataSortAndTileTests) {
    MahjongTile c4(TileValue::four, TileSuit::circle);
    MahjongTile c5(TileValue::five, TileSuit::circle);
    MahjongTile c6(TileValue::six, TileSuit::circle);
    Meld chi;
    chi.meld_type = MeldType::straight;
    chi.open = true;
    chi.addGroup({&c4, &c6});
    chi.addGroup({&c5});
    ASSERT_EQ(chi.group.size(), 3u);
    chi.sortMeld();
    EXPECT_EQ(chi.group[0], &c4);
    EXPECT_EQ(chi.group[1], &c5);
    EXPECT_EQ(chi.group[2], &c6);

    const MeldData d = chi.toData();
    EXPECT_EQ(d.meld_type, MeldType::straight);
    EXPECT_TRUE(d.open);
    EXPECT_EQ(d.meld_suit, TileSuit::circle);
    ASSERT_EQ(d.group.size(), 3u);
    EXPECT_EQ(d.group[1], T("c5"));
    EXPECT_EQ(chi.getString(), "RUN:  c4 c5 c6");
    EXPECT_FALSE(chi.terminalInMeld());
    EXPECT_FALSE(chi.honourInMeld());

    const Meld empty;
    EXPECT_EQ(empty.toData().meld_suit, TileSuit::bad_suit);

    MahjongTile m9a(TileValue::nine, TileSuit::man);
    MahjongTile m9b(TileValue::nine, TileSuit::man);
    MahjongTile m9c(TileValue::nine, TileSuit::man);
    Meld pon;
    pon.meld_type = MeldType::triple;
    pon.addGroup({&m9a, &m9b, &m9c});
    EXPECT_TRUE(pon.terminalInMeld());
    EXPECT_TRUE(pon.terminalOnlyMeld());

    MahjongTile dr(TileValue::red, TileSuit::dragon);
    Meld honours;
    honours.addGroup({&dr, &dr});
    EXPECT_TRUE(honours.honourInMeld());
    EXPECT_FALSE(honours.terminalInMeld());
}

}  // namespace
}  // namespace riichi
