// Lessons 2 and 3 played from their set-ups to their last steps by a learner that does
// only what each step asks, over the several rounds each plays.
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
class LessonYaku : public ::testing::TestWithParam<std::tuple<uint64_t, bool>> {
  protected:
    std::unique_ptr<TutorialFixture> fixture() const {
        auto f = std::make_unique<TutorialFixture>(std::get<0>(GetParam()));
        f->meddling = std::get<1>(GetParam());
        return f;
    }
};

TEST_P(LessonYaku, TheLearnerWinsWithRiichiAllSimplesAndYakuhaiThenSeesNineGates) {
    const auto owned = fixture();
    TutorialFixture& f = *owned;
    TutorialController& t = *f.tut;
    f.tap(*t.tut_select_screen->find("lesson yaku button"));
    // The seat plays its first discards itself, the east wind first.
    ASSERT_TRUE(f.runUntil([&] { return t.plc->is_human && f.nextShown(); }, 50000));
    EXPECT_EQ(f.tc->visible_tiles->discards[0].at(0)->toData(), MahjongTileData("we"));
    f.pressNext();
    f.reach(1);
    f.pressNext();
    f.reach(2);
    f.pressNext();
    f.reach(3);
    f.pressNext();
    f.reach(4);
    f.tapButton(f.ui->callButtons()[0], "RIICHI");
    f.reach(5);
    f.pressNext();
    f.reach(6);
    f.pressNext();
    f.reach(7);
    ASSERT_TRUE(f.runUntil([&] { return f.tc->view().state == TS::riichi_discard; }));
    f.tapTile("c6");
    f.tapButton(f.ui->winButton(), "TSUMO");
    f.reach(8);
    f.pressNext();
    f.reach(9);
    f.pressNext();
    f.reach(10);
    f.tapButton(f.ui->scoreButton(), "SCORE");
    f.reach(11);
    f.tapButton(f.ui->nextRoundButton(), "NEXT ROUND");
    f.reach(12);
    // All-simples: throw the north wind, take the pon of seat 2's man 3.
    ASSERT_TRUE(f.learnerToDiscard());
    f.tapTile("wn");
    f.tapButton(f.ui->callButtons()[0], "PON");
    f.reach(13);
    f.pressNext();
    f.reach(14);
    ASSERT_TRUE(f.learnerToDiscard());
    f.tapTile("m7");
    f.tapButton(f.ui->winButton(), "RON");
    f.reach(15);
    f.pressNext();  // step 16, and the next round starts by itself
    f.reach(16);
    ASSERT_TRUE(f.runUntil([&] { return f.nextShown(); }));
    f.pressNext();
    f.reach(17);
    ASSERT_TRUE(f.learnerToDiscard());
    f.tapTile("dr");
    f.reach(18);
    f.tapButton(f.ui->winButton(), "RON");
    f.reach(19);
    f.pressNext();
    f.reach(20);
    f.pressNext();  // step 21, and the next round
    f.reach(21);
    ASSERT_TRUE(f.runUntil([&] { return f.step() == 22 || f.nextShown(); }));
    if (f.step() == 21) f.pressNext();
    f.reach(22);
    ASSERT_TRUE(f.learnerToDiscard());
    EXPECT_EQ(f.concealed(), "c1 c1 c1 c2 c3 c4 c5 c6 c7 c8 c9 c9 c9 dg");
    f.pressNext();  // throws the green dragon
    f.reach(23);
    ASSERT_TRUE(f.runUntil([&] { return f.hand().tiles.size() == 13; }));
    EXPECT_EQ(f.tc->visible_tiles->discards[0].back()->toData(), MahjongTileData("dg"));
    // Nine gates: every circle tile completes it.
    const std::array<bool, 34> waits = f.hand().waitKinds();
    for (int v = 1; v <= 9; ++v)
        EXPECT_TRUE(waits[static_cast<size_t>(
            MahjongTileData(std::string("c") + std::to_string(v)).realKind())])
            << "circle " << v;
    f.pressNext();
    f.reach(24);
    f.pressNext();
    f.reach(25);
    EXPECT_TRUE(t.lessonEnded());
    // The nine gates only shows its wait: seat 3's circle 1 is no ron to take.
    ASSERT_TRUE(f.runUntil([&] {
        return !f.tc->visible_tiles->discards[3].empty() &&
               f.tc->visible_tiles->discards[3].back()->toData() == MahjongTileData("c1");
    })) << f.concealed();
    f.settle(120);
    EXPECT_FALSE(f.hand().ron_available);
    EXPECT_FALSE(f.shown(f.ui->winButton()));
    EXPECT_TRUE(f.shown(t.next_tut_button));
}

TEST(LessonYaku, ARiichiOfferedBeforeItsStepCannotBeTaken) {
    // A learner who lingers on step 3 sees the offer come and stay shut until step 4.
    TutorialFixture f;
    TutorialController& t = *f.tut;
    t.initialSetupTutThree();
    ASSERT_TRUE(f.runUntil([&] { return t.plc->is_human && f.nextShown(); }, 50000));
    for (int s = 1; s <= 3; ++s) {
        f.pressNext();
        f.reach(s);
    }
    ASSERT_TRUE(f.runUntil([&] { return f.ui->callBinding(1) == ButtonCall::riichi; }));
    EXPECT_FALSE(f.ui->callButtons()[0]->interactableInHierarchy());
    EXPECT_FALSE(f.ui->passCallButton()->interactableInHierarchy());
    f.ask(*f.ui->callButtons()[0]);
    f.settle();
    EXPECT_FALSE(f.hand().riichi_taken);
    f.pressNext();
    f.reach(4);
    f.tapButton(f.ui->callButtons()[0], "RIICHI");
    f.reach(5);
    EXPECT_TRUE(f.hand().riichi);
}

TEST_P(LessonYaku, TheLearnerEscapesFuritenByTsumoThenWinsOnKanDora) {
    const auto owned = fixture();
    TutorialFixture& f = *owned;
    TutorialController& t = *f.tut;
    f.tap(*t.tut_select_screen->find("lesson furiten button"));
    // The seat plays alone until the round's 29th discard, its requested tiles first.
    ASSERT_TRUE(f.runUntil([&] { return t.plc->is_human && f.nextShown(); }, 50000));
    EXPECT_GE(f.tc->view().game_round, 30);
    const auto& pond = f.tc->visible_tiles->discards[0];
    // Its requests come in their order, random discards between them while it lacks one;
    // the circle 1 among them makes it furiten.
    std::vector<std::string> requested = {"we", "ws", "wn", "ww", "wn", "c7", "c1", "c6"};
    size_t found = 0;
    for (const MahjongTile* d : pond)
        if (found < requested.size() && d->toData() == MahjongTileData(requested[found])) ++found;
    EXPECT_EQ(found, requested.size());
    f.pressNext();
    f.reach(1);
    f.pressNext();
    f.reach(2);
    // The circle 1 seat 2 throws offers no ron: the learner is furiten.
    const auto& pond2 = f.tc->visible_tiles->discards[2];
    ASSERT_TRUE(f.runUntil([&] {
        return !pond2.empty() && pond2.back()->toData() == MahjongTileData("c1");
    })) << f.concealed();
    f.settle();
    EXPECT_FALSE(f.hand().ron_available);
    // The red dragon goes by itself; the bamboo 2 drawn next is the learner's to throw.
    ASSERT_TRUE(f.runUntil([&] {
        return f.hand().mahjongTileDataToMahjongTile(MahjongTileData("b2")) && f.learnerToDiscard();
    })) << f.concealed();
    EXPECT_EQ(f.tc->visible_tiles->discards[0].back()->toData(), MahjongTileData("dr"));
    f.tapTile("b2");
    f.tapButton(f.ui->winButton(), "TSUMO");
    f.reach(3);
    ASSERT_TRUE(f.runUntil([&] { return f.shown(f.ui->endRoundPanel()); }));
    f.pressNext();
    f.reach(4);
    f.pressNext();  // step 5 and the next round
    f.reach(5);
    f.pressNext();
    f.reach(6);
    f.pressNext();
    f.reach(7);
    f.pressNext();
    f.reach(8);
    ASSERT_TRUE(f.runUntil([&] { return f.ui->callBinding(1) == ButtonCall::kan; }))
        << f.concealed();
    EXPECT_FALSE(f.ui->callButtons()[1]->interactableInHierarchy());
    const size_t doras = f.tc->wall->doras.size();
    f.ask(*f.ui->callButtons()[0]);
    f.reach(9);
    ASSERT_TRUE(f.learnerToDiscard());
    EXPECT_EQ(f.tc->wall->doras.size(), doras + 1);
    f.tapTile("c5");
    f.tapButton(f.ui->winButton(), "TSUMO");
    f.reach(11);
    ASSERT_TRUE(f.runUntil([&] { return f.shown(f.ui->endRoundPanel()); }));
    f.pressNext();
    f.reach(12);
    EXPECT_TRUE(t.lessonEnded());
    // The last lesson has no next one to offer.
    EXPECT_FALSE(f.shown(t.next_tut_button));
    EXPECT_TRUE(f.shown(t.main_menu_button));
}

INSTANTIATE_TEST_SUITE_P(Seeds, LessonYaku,
                         ::testing::Values(std::tuple{1u, false}, std::tuple{7u, false},
                                           std::tuple{2026u, false}, std::tuple{7u, true}));

}  // namespace
}  // namespace riichi::testing
