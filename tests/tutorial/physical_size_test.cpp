// The lessons' screens in physical sizes on phones, a tablet and a laptop, each at its own
// pixel ratio: the lesson list, and a lesson's popup with its buttons over the table.
#include <gtest/gtest.h>

#include "../physical_sizes.hpp"
#include "tutorial_fixture.hpp"

namespace riichi::testing {
namespace {

TEST(PhysicalSizes, TheLessonListAndALessonsPopupOnEveryScreenShape) {
    for (const PhysicalScreen& screen : physicalScreens()) {
        TutorialFixture f(7, screen.pixels(), screen.ratio);
        f.canvas.layout();
        ASSERT_TRUE(f.shown(f.tut->tut_select_screen));
        EXPECT_GE(expectPhysicalSizes(f.canvas.root(), screen, "the lesson list"), 4);
        f.tap(*f.tut->tut_select_screen->find("lesson basics button"));
        for (int step = 1; step <= 3; ++step) {
            f.pressNext();
            f.reach(step);
        }
        ASSERT_TRUE(f.learnerToDiscard());
        f.canvas.layout();
        EXPECT_GE(expectPhysicalSizes(f.canvas.root(), screen, "the first lesson"), 2);
    }
}

// The popup leaves what its step points at: a step names its target on the table, and
// given where that lies the popup takes another of its places, never one over a live
// control (back to its usual one once nothing is in the way), sideways and upright.
TEST(LessonPopup, MovesClearOfWhatTheStepPointsAt) {
    for (const PhysicalScreen& screen : {physicalScreens()[1], physicalScreens()[4]}) {
        TutorialFixture f(7, screen.pixels(), screen.ratio);
        f.tap(*f.tut->tut_select_screen->find("lesson calls button"));
        f.pressNext();
        f.reach(1);
        EXPECT_EQ(f.tut->popupTarget(), TutorialController::PopupTarget::left_discards);
        f.canvas.layout();
        const engine::ui::Rect usual = f.tut->tut_popup->rect();
        // The target under the popup's usual place: it moves off it.
        const engine::ui::Rect target{usual.x + usual.w / 4, usual.y + usual.h / 4, usual.w / 2,
                                      usual.h / 2};
        f.tut->keep_clear = {target};
        f.tut->layoutFor(screen.pixels());
        f.canvas.layout();
        const engine::ui::Rect moved = f.tut->tut_popup->rect();
        const bool apart = moved.right() <= target.x || moved.x >= target.right() ||
                           moved.bottom() <= target.y || moved.y >= target.bottom();
        EXPECT_TRUE(apart) << screen.name();
        EXPECT_GE(expectPhysicalSizes(f.canvas.root(), screen, "the moved popup"), 2);
        // A control the learner may need (TSUMO, the call row) is never covered for it.
        f.tut->keep_free = {{0, 0, screen.pixels().x, screen.pixels().y}};
        f.tut->layoutFor(screen.pixels());
        f.canvas.layout();
        EXPECT_EQ(f.tut->tut_popup->rect(), usual) << screen.name();
        f.tut->keep_free.clear();
        f.tut->keep_clear.clear();
        f.tut->layoutFor(screen.pixels());
        f.canvas.layout();
        EXPECT_EQ(f.tut->tut_popup->rect(), usual) << screen.name();
    }
}

}  // namespace
}  // namespace riichi::testing
