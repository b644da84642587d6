// Lessons 0 and 1 played from their set-ups to their last steps by a learner that does
// only what each step asks.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "tutorial_fixture.hpp"

namespace riichi::testing {
namespace {

using TS = TileController::TurnState;

// The table's seed, and whether the learner taps every other control on screen (and
// the back key) before each thing a step asks: a lesson must never wait for something the
// learner can no longer do.
class LessonBasics : public ::testing::TestWithParam<std::tuple<uint64_t, bool>> {
  protected:
    std::unique_ptr<TutorialFixture> fixture() const {
        auto f = std::make_unique<TutorialFixture>(std::get<0>(GetParam()));
        f->meddling = std::get<1>(GetParam());
        return f;
    }
};

TEST_P(LessonBasics, TheLearnerPlaysTheFirstLessonToItsWin) {
    const auto owned = fixture();
    TutorialFixture& f = *owned;
    ASSERT_TRUE(f.shown(f.tut->tut_select_screen));
    f.tap(*f.tut->tut_select_screen->find("lesson basics button"));
    EXPECT_FALSE(f.shown(f.tut->tut_select_screen));
    EXPECT_EQ(f.step(), 0);
    EXPECT_NE(f.tut->shownText().find("Welcome to the first tutorial."), std::string::npos);

    f.pressNext();  // the camera swings to the table
    f.reach(1);
    f.pressNext();  // the wall is built
    f.reach(2);
    f.pressNext();  // the deal
    f.reach(3);
    ASSERT_TRUE(f.learnerToDiscard());
    EXPECT_EQ(f.hand().tiles.size(), 14u);
    const std::pair<int, const char*> loads[] = {
        {6, "b1 b2 b3 b4 b5 b6 b7 b8 b9"},
        {7, "m1 m2 m3 m4 m5 m6 m7 m8 m9"},
        {8, "c1 c2 c3 c4 c5 c6 c7 c8 c9"},
        {9, "dw dg dr"},
        {10, "we ws ww wn"},
        {11, "b1 b2 b3 m1 m2 m3 c1 c2 c3 we we we ws ws"},
        {12, "b2 b3 b4 c1 c1 c1 m4 m5 m6 dw dw dw"},
        {15, "b1 b2 c1 c1 c1 m4 m5 m6 m7 m8 m9 dw dw"},
    };
    size_t next_load = 0;
    for (int s = 4; s <= 16; ++s) {
        f.pressNext();
        f.reach(s);
        if (next_load < std::size(loads) && loads[next_load].first == s) {
            EXPECT_EQ(f.concealed(), loads[next_load].second) << "at step " << s;
            ++next_load;
        }
    }
    // Step 16: the learner drew the west wind, shown on the right.
    ASSERT_TRUE(f.learnerToDiscard());
    EXPECT_EQ(f.hand().tiles.back()->toData(), MahjongTileData("ww"));
    EXPECT_EQ(f.hand().tiles.size(), 14u);

    f.pressNext();  // step 17 throws the west wind; the bamboo 7 comes
    f.reach(17);
    EXPECT_FALSE(f.nextShown());
    ASSERT_TRUE(f.learnerToDiscard());
    EXPECT_EQ(f.hand().tiles.back()->toData(), MahjongTileData("b7"));
    // Only the bamboo 7 and the west wind may go: a tap on another tile selects nothing.
    f.tapTile("c1");
    f.settle();
    EXPECT_EQ(f.hand().tiles.size(), 14u);
    f.tapTile("b7");
    f.reach(18);  // the circle 2 came
    ASSERT_TRUE(f.learnerToDiscard());
    EXPECT_EQ(f.hand().tiles.back()->toData(), MahjongTileData("c2"));
    f.tapTile("c2");
    f.reach(19);  // the bamboo 3: tsumo is offered, its button held back
    EXPECT_TRUE(f.hand().tsumo_available);
    EXPECT_EQ(f.hand().tiles.back()->toData(), MahjongTileData("b3"));
    EXPECT_FALSE(f.ui->winButton()->interactableInHierarchy());
    f.pressNext();
    f.reach(20);
    EXPECT_FALSE(f.nextShown());
    f.tapButton(f.ui->winButton(), "TSUMO");
    f.reach(21);
    EXPECT_TRUE(f.tut->lessonEnded());
    EXPECT_TRUE(f.shown(f.tut->next_tut_button));
    EXPECT_TRUE(f.shown(f.tut->main_menu_button));
    EXPECT_FALSE(f.shown(f.ui->nextRoundButton()));
    EXPECT_EQ(f.tc->view().winning_hand, 0);

    f.tap(*f.tut->next_tut_button);
    EXPECT_EQ(f.loaded_lesson, 1);
}

void playLessonTwo(TutorialFixture& f) {
    f.tap(*f.tut->tut_select_screen->find("lesson calls button"));
    ASSERT_TRUE(f.runUntil([&] { return f.shown(f.tut->tut_popup); }));
    ASSERT_TRUE(f.learnerToDiscard());
    EXPECT_EQ(f.concealed(), "m4 m4 m4 m7 b2 b3 c1 c1 c4 c4 c4 c7 dw we");
    f.pressNext();
    f.reach(1);
    f.pressNext();
    f.reach(2);
    f.pressNext();  // throws the last tile; the left seat throws bamboo 4
    // The chi cannot be declined.
    ASSERT_TRUE(f.runUntil([&] { return f.shown(f.ui->callButtons()[0]); })) << f.concealed();
    EXPECT_EQ(f.ui->callBinding(1), ButtonCall::chi);
    EXPECT_FALSE(f.ui->passCallButton()->interactableInHierarchy());
    f.ask(*f.ui->callButtons()[0]);
    f.reach(3);
    for (int s = 4; s <= 6; ++s) {
        f.pressNext();
        f.reach(s);
    }
    EXPECT_EQ(f.concealed(), "c4 c1 c7 c7 c8 c8 m4 m4 m4 m7 m9");
    f.pressNext();  // throws man 7; seat 1 throws circle 7
    f.tapButton(f.ui->callButtons()[0], "PON");
    f.reach(7);
    f.pressNext();
    f.reach(8);
    ASSERT_TRUE(f.learnerToDiscard());
    f.tapTile("m9");
    f.tapButton(f.ui->callButtons()[0], "closed KAN");
    f.reach(9);
    f.pressNext();
    f.reach(10);
    f.pressNext();  // enters step 11 and throws the first tile
    f.reach(11);
    EXPECT_FALSE(f.nextShown());
    ASSERT_TRUE(f.runUntil([&] { return f.ui->callBinding(2) == ButtonCall::pon; }))
        << f.concealed();
    EXPECT_EQ(f.ui->callBinding(1), ButtonCall::kan);
    EXPECT_FALSE(f.ui->callButtons()[1]->interactableInHierarchy());
    f.ask(*f.ui->callButtons()[0]);
    f.reach(12);
    f.pressNext();
    f.reach(13);
    f.tapButton(f.ui->callButtons()[0], "added KAN");
    f.reach(14);
    f.pressNext();
    f.reach(15);
    ASSERT_TRUE(f.learnerToDiscard());
    f.tapTile("b9");
    f.reach(16);
    ASSERT_TRUE(f.learnerToDiscard());
    EXPECT_EQ(f.hand().tiles.front()->toData(), MahjongTileData("c2"));
    f.tapTile(f.hand().tiles.back()->toData().getShortName());
    f.reach(17);
    f.tapButton(f.ui->winButton(), "RON");
    f.reach(18);
    f.pressNext();
    f.reach(19);
}

TEST_P(LessonBasics, TheLearnerMakesEveryCallOfTheSecondLesson) {
    const auto owned = fixture();
    TutorialFixture& f = *owned;
    playLessonTwo(f);
    EXPECT_TRUE(f.tut->lessonEnded());
    ASSERT_TRUE(f.runUntil([&] { return f.shown(f.ui->endRoundPanel()); }));
    EXPECT_EQ(f.tc->view().winning_hand, 0);
    EXPECT_EQ(f.tc->view().ron_discarder, 2);
}

// The computer seats' own discards are random: a few seeds of the table.
INSTANTIATE_TEST_SUITE_P(Seeds, LessonBasics,
                         ::testing::Values(std::tuple{1u, false}, std::tuple{7u, false},
                                           std::tuple{2026u, false}, std::tuple{7u, true}));

}  // namespace
}  // namespace riichi::testing
