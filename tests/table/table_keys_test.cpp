// The keys the game hands to the table: the developer keys on any screen, the back key
// only at the table, and what the table does with the deck keys.
#include <gtest/gtest.h>

#include "table/table_keys.hpp"
#include "table_fixture.hpp"

namespace riichi::testing {
namespace {

TEST(TableKeysFromInput, DeveloperKeysOnAnyScreenTheBackKeyOnlyAtTheTable) {
    struct Case {
        const char* key;
        bool at_table;
        TableKeys expected;
    };
    const Case cases[] = {
        {"f", false, {false, true, false, false, false}},
        {"s", false, {false, false, true, false, false}},
        {"1", false, {false, false, false, true, false}},
        {"2", true, {false, false, false, false, true}},
        {"escape", true, {true, false, false, false, false}},
        {"escape", false, {}},
        {"3", true, {}},
    };
    for (const Case& c : cases) {
        engine::InputState input;
        input.beginFrame();
        input.setKey(c.key, true);
        TableKeys k;
        addPressedKeys(input, c.at_table, k);
        EXPECT_EQ(k.escape, c.expected.escape) << c.key;
        EXPECT_EQ(k.f, c.expected.f) << c.key;
        EXPECT_EQ(k.s, c.expected.s) << c.key;
        EXPECT_EQ(k.one, c.expected.one) << c.key;
        EXPECT_EQ(k.two, c.expected.two) << c.key;
    }
    // A key held from an earlier frame is no new press, and a key set stays set.
    engine::InputState input;
    input.setKey("2", true);
    input.beginFrame();
    TableKeys k;
    k.one = true;
    addPressedKeys(input, true, k);
    EXPECT_FALSE(k.two);
    EXPECT_TRUE(k.one);
}

TEST(TableKeysFromInput, TwoHidesTheLaidOutDeckAndOneLaysItOutAgain) {
    TableFixture f;
    ASSERT_TRUE(f.tc->view().deck_is_displayed) << "the deck lies on the table after creation";
    engine::InputState input;
    const auto press = [&](const char* key) {
        input.beginFrame();
        input.setKey(key, true);
        addPressedKeys(input, false, f.tc->keys);
        f.driver->step(1.0 / 60);
        input.beginFrame();
        input.setKey(key, false);
    };
    press("2");
    EXPECT_FALSE(f.tc->view().deck_is_displayed);
    for (const MahjongTile* t : f.tc->mahjong_deck)
        EXPECT_FALSE(t->object->activeSelf()) << "a hidden deck shows no tile";
    press("1");
    EXPECT_TRUE(f.tc->view().deck_is_displayed);
}

}  // namespace
}  // namespace riichi::testing
