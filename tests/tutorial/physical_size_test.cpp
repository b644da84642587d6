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

}  // namespace
}  // namespace riichi::testing
