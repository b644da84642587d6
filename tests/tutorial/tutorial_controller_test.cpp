// The step machinery: the "$" hand strings, the Next control's press rule, hand loading
// and resizing, the preset decks, the seat switch, the back key and undoing the
// restrictions.
#include <gtest/gtest.h>

#include "../table_access.hpp"
#include "engine/log.hpp"
#include "tutorial/next_control.hpp"
#include "tutorial_fixture.hpp"

namespace riichi::testing {
namespace {

using N = NextHandler;

TEST(NextControl, APressRunsTheHandlersListedWhenItBeganInTheirOrder) {
    NextControl next;
    std::vector<N> ran;
    next.run = [&](N h) {
        ran.push_back(h);
        if (h == N::next_tut) {
            // The step entered drops the press's other handlers and adds one.
            next.remove(N::disable_next_button);
            next.remove(N::click_on_last_tile);
            next.add(N::auto_next_round);
        }
    };
    next.add(N::next_tut);
    next.add(N::disable_next_button);
    next.add(N::next_tut);  // a second copy
    next.add(N::click_on_last_tile);
    next.press();
    EXPECT_EQ(ran, (std::vector<N>{N::next_tut, N::disable_next_button, N::next_tut,
                                   N::click_on_last_tile}));
    // The changes count from the next press; one removal took every copy.
    ran.clear();
    next.remove(N::next_tut);
    next.remove(N::toggle_position);  // not listed: nothing happens
    next.press();
    EXPECT_EQ(ran, (std::vector<N>{N::auto_next_round, N::auto_next_round}));
}

TEST(TutorialSteps, HandStringsLoadOnceAndOnlyFromOneMark) {
    TutorialFixture f;
    f.tut->initialSetupTutOne();
    TutorialController& t = *f.tut;
    std::vector<std::string>& steps = t.all_tuts[0];
    steps[1] = "one mark$b1 b2 b3";
    steps[2] = "two marks$b4 b5$b6";
    // The step handler must not rewire the table for these made-up steps.
    t.scriptings[0] = [] {};
    const std::string before = f.concealed();
    EXPECT_TRUE(before.empty());

    engine::LogCapture log;
    t.nextTut();
    EXPECT_EQ(f.concealed(), "b1 b2 b3");
    EXPECT_EQ(t.shownText(), "one mark");
    EXPECT_EQ(steps[1], "one mark");
    EXPECT_TRUE(log.contains("b1 b2 b3 resizing hand to length 3"));

    t.nextTut();
    EXPECT_EQ(f.concealed(), "b1 b2 b3");
    EXPECT_EQ(t.shownText(), "two marks");

    // Reached again: the mark is gone, the hand stays.
    f.hand().tiles.back()->data = MahjongTileData("dr");
    t.current_sub_tut = 0;
    t.nextTut();
    EXPECT_EQ(f.concealed(), "b1 b2 dr");
    EXPECT_EQ(t.shownText(), "one mark");

    // Past the last step, and past the last lesson.
    t.current_sub_tut = t.stepCount(0) - 1;
    t.nextTut();
    EXPECT_EQ(t.shownText(), "THE JIG IS UP, CHEESE IT");
    t.current_tut = 4;
    const int32_t sub = t.current_sub_tut;
    t.nextTut();
    EXPECT_EQ(t.current_sub_tut, sub);
}

TEST(TutorialSteps, ResizingKeepsTheLastTileAndLoadingTheSameLengthOnlyChangesFaces) {
    TutorialFixture f;
    TutorialController& t = *f.tut;
    t.loadStringHand("b1 b2 b3 b4 b5 b6 b7 b8 b9 c1 c2 c3 c4 c5", f.hand());
    ASSERT_EQ(f.hand().tiles.size(), 14u);
    const size_t table_tiles = f.tc->all_tiles.size();
    MahjongTile* last = f.hand().tiles.back();

    t.loadStringHand("m1 m2 m3 m4 m5 m6 m7 m8 m9", f.hand());
    EXPECT_EQ(f.concealed(), "m1 m2 m3 m4 m5 m6 m7 m8 m9");
    EXPECT_EQ(f.hand().tiles.back(), last);  // the former last, re-skinned
    EXPECT_EQ(f.tc->all_tiles.size(), table_tiles - 5);
    EXPECT_EQ(last->object->name(), f.tc->tileToMaterialString(*last));
    EXPECT_EQ(f.hand().logic.tiles.size(), 9u);

    // The same length: faces only, the table stays paused and nothing moves.
    TableAccess::of(*f.tc).is_paused = true;
    const engine::Vec3 at = f.hand().tiles[0]->object->localPosition();
    t.loadStringHand("c9 c8 c7 c6 c5 c4 c3 c2 c1", f.hand());
    EXPECT_EQ(f.concealed(), "c9 c8 c7 c6 c5 c4 c3 c2 c1");
    EXPECT_TRUE(f.tc->view().is_paused);
    EXPECT_EQ(f.hand().tiles[0]->object->localPosition().x, at.x);

    // A longer one grows the hand with new tiles of the table, and unpauses it.
    t.loadStringHand("dw dw dw dg dg dg dr dr dr we we we ws ws", f.hand());
    EXPECT_EQ(f.hand().tiles.size(), 14u);
    EXPECT_EQ(f.tc->all_tiles.size(), table_tiles);
    EXPECT_FALSE(f.tc->view().is_paused);

    // A name that is no tile stops the re-skinning there.
    engine::LogCapture log;
    t.loadStringHand("b1 b1 x9 b1 b1 b1 b1 b1 b1 b1 b1 b1 b1 b1", f.hand());
    EXPECT_TRUE(log.contains("Couldn't find the material boss"));
    EXPECT_EQ(f.concealed().substr(0, 8), "b1 b1 dw");
}

TEST(TutorialSteps, PresetDecksSwapInOrderAndSkipEqualPairs) {
    TutorialFixture f;
    engine::LogCapture log;
    TileController& tc = *f.tc;
    MahjongTile* const at3 = tc.mahjong_deck[3];
    MahjongTile* const at5 = tc.mahjong_deck[5];
    MahjongTile* const at9 = tc.mahjong_deck[9];
    // Position 3 moves twice: 3 <-> 5, then 5 <-> 9.
    TutorialController::switch_tile_order({3, 7, 5}, {5, 7, 9}, tc);
    EXPECT_EQ(tc.mahjong_deck[3], at5);
    EXPECT_EQ(tc.mahjong_deck[5], at9);
    EXPECT_EQ(tc.mahjong_deck[9], at3);
    EXPECT_EQ(tc.all_tiles[9], at3);
    EXPECT_EQ(log.count("Switched "), 2u);

    // The next-round presets act at the next reset, first pair then second.
    f.tut->sneakyTutorialFourDeck();
    EXPECT_TRUE(tc.view().secret_deck_swap);
    EXPECT_EQ(tc.view().secret_deck_indexes_original.size(), 9u);
    EXPECT_EQ(tc.view().new_deck_indexes_swapped.size(), 17u);
}

TEST(TutorialSteps, TheLearnersSeatSwitchesAndTheRestrictionsComeOff) {
    TutorialFixture f;
    TutorialController& t = *f.tut;
    EXPECT_TRUE(f.ui->tutorial_dont_save);
    EXPECT_FALSE(f.settings.ENABLE_TUTOR);  // the hint is off in the tutorial
    t.initialSetupTutFour();
    EXPECT_FALSE(t.plc->is_human);
    EXPECT_EQ(f.tc->playerType(0), PlayerType::ai);
    EXPECT_TRUE(f.ui->auto_next_round_enabled);
    // The round's 30th discard hands the seat back.
    ASSERT_TRUE(f.runUntil([&] { return t.plc->is_human; }, 50000));
    EXPECT_GE(f.tc->view().game_round, 30);
    EXPECT_EQ(f.tc->playerType(0), PlayerType::human);
    EXPECT_FALSE(f.ui->auto_next_round_enabled);
    EXPECT_TRUE(f.nextShown());

    t.addClickFilter("b2");
    t.resetAllTutorialInit();
    EXPECT_TRUE(f.settings.ENABLE_TUTOR);
    EXPECT_FALSE(f.ui->tutorial_dont_save);
    EXPECT_FALSE(f.ui->tutorial_disable_calls);
    EXPECT_FALSE(f.ui->tutorial_click_filter);
    EXPECT_TRUE(f.ui->tutorial_allowable_tile_clicks.empty());
    EXPECT_TRUE(f.ui->clicky_discards_enabled);
    EXPECT_FALSE(f.hand().tutorial_disable_riichi);
    EXPECT_FALSE(f.tc->wall->dont_shuffle);
    EXPECT_TRUE(f.tc->shufflesTiles());
    EXPECT_TRUE(f.ui->passCallButton()->interactable());
}

TEST(TutorialSteps, TheBackKeyLeavesTheLessonSelectionOnce) {
    TutorialFixture f;
    const auto escape = [&] {
        f.input.beginFrame();
        f.input.setKey("escape", true);
        f.driver->step();
        f.input.beginFrame();
        f.input.setKey("escape", false);
        f.driver->step();
    };
    escape();
    EXPECT_EQ(f.loaded_scene, 0);
    f.loaded_scene = -1;
    escape();
    EXPECT_EQ(f.loaded_scene, -1);

    // During a lesson the selection screen is gone: the back key does not leave.
    TutorialFixture g;
    g.tut->initialSetupTutOne();
    g.input.beginFrame();
    g.input.setKey("escape", true);
    g.driver->step();
    EXPECT_EQ(g.loaded_scene, -1);
}

}  // namespace
}  // namespace riichi::testing
