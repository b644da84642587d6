// The tutorial screens' panels: a group's column of text lines and tile rows, the
// expanding entry, and hiding the lesson popup while a control is held.
#include <gtest/gtest.h>

#include "presentation/sprite_hand.hpp"
#include "tutorial/tutorial_panels.hpp"
#include "tutorial_fixture.hpp"

namespace riichi::testing {
namespace {

namespace ui = engine::ui;

TEST(TutorialPanels, AGroupHangsEachEntryBelowThePreviousOne) {
    ui::FixedFontMetrics font;
    ui::UiCanvas canvas({1080, 1920}, font);
    auto& group = canvas.root().add<ui::UiNode>("group");
    group.setAnchors({0, 1}, {0, 1});
    group.setPivot({0, 1});
    group.setSizeDelta({400, 10});
    auto& source =
        canvas.root().add<ui::Text>("source", "Bamboo runs~b1 b2 b3~b10 is no tile~we whatever");
    TutorialGroup g(group, &source, nullptr, 30);
    g.start();
    ASSERT_EQ(g.built().size(), 4u);
    EXPECT_NE(dynamic_cast<ui::Text*>(g.built()[0]), nullptr);
    auto* row = dynamic_cast<SpriteHand*>(g.built()[1]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->pictures().size(), 3u);
    EXPECT_NE(dynamic_cast<ui::Text*>(g.built()[2]), nullptr);  // "b10" is no tile name
    EXPECT_NE(dynamic_cast<SpriteHand*>(g.built()[3]), nullptr);

    canvas.layout();
    for (size_t i = 1; i < g.built().size(); ++i) {
        const ui::Rect above = g.built()[i - 1]->rect(), r = g.built()[i]->rect();
        EXPECT_EQ(g.built()[i]->parent(), g.built()[i - 1]);
        EXPECT_NEAR(r.y, above.bottom(), 0.5f) << "entry " << i;
        EXPECT_NEAR(r.x, above.x, 0.5f) << "entry " << i;
    }
}

TEST(TutorialPanels, AnEntryExpandsOnTheFirstTapAndCollapsesOnTheNext) {
    ui::FixedFontMetrics font;
    ui::UiCanvas canvas({1920, 1080}, font);
    auto& panel = canvas.root().add<ui::UiNode>("panel");
    TutorPanelController c(panel, [](ui::UiNode& p) -> ui::Button& {
        auto& b = p.add<ui::Button>("entry");
        b.add<ui::Text>("entry text");
        return b;
    });
    c.start();
    ASSERT_NE(c.tutor_entry, nullptr);
    TutorEntry& e = *c.tutor_entry;
    EXPECT_EQ(e.entry_text_widget->text(), "Sup dawg.");
    e.main_text = "Dora";
    e.desc = "one han each";
    e.button->click(1);
    EXPECT_EQ(e.entry_text_widget->text(), "<color=#ff0000ff>[-]</color>Dora\n\tone han each");
    e.button->click(2);
    EXPECT_EQ(e.entry_text_widget->text(), "<color=#00ff00ff>[+]</color>Dora");
    EXPECT_FALSE(e.extended);
}

TEST(TutorialPanels, HoldingTheHideControlHidesThePopupUntilReleased) {
    TutorialFixture f;
    f.tut->initialSetupTutOne();
    ui::Button* hide = f.tut->tut_popup->parent()->find<ui::Button>("hide tutorial button");
    ASSERT_NE(hide, nullptr);
    f.driver->step();
    EXPECT_TRUE(f.shown(hide));  // there with the popup
    const ui::Vec2 at = f.centre(*hide);
    f.input.beginFrame();
    f.input.setPointerPosition(at);
    f.input.setButton(engine::PointerButton::Primary, true);
    f.canvas.update(f.input, ++f.ui_frame);
    EXPECT_EQ(f.tut->tut_popup->alpha(), 0);
    EXPECT_FALSE(f.tut->tut_popup->interactable());
    // The Next control under it does not answer while hidden.
    EXPECT_FALSE(f.tut->next_button->interactableInHierarchy());
    f.input.beginFrame();
    f.input.setButton(engine::PointerButton::Primary, false);
    f.canvas.update(f.input, ++f.ui_frame);
    EXPECT_EQ(f.tut->tut_popup->alpha(), 1);
    EXPECT_TRUE(f.tut->next_button->interactableInHierarchy());
}

// Paused, the pause panel is what the learner sees and taps: the popup and its hide
// control are gone and NEXT does nothing (a tap there lands on the pause panel), until
// the table goes on, when the lesson is where it was and NEXT works again. The hide
// control keeps to the popup's button row, clear of the table.
TEST(TutorialPanels, ThePausePanelStopsTheLessonAndLiesOverIt) {
    for (const ui::Vec2 screen : {ui::Vec2{1920, 1080}, ui::Vec2{540, 960}}) {
        TutorialFixture f(7, screen);
        f.tap(*f.tut->tut_select_screen->find("lesson basics button"));
        f.pressNext();
        f.reach(1);
        ASSERT_TRUE(f.runUntil(
            [&] { return f.nextShown() && f.tut->next_button->interactableInHierarchy(); }));
        ui::Button* hide = f.tut->tut_popup->parent()->find<ui::Button>("hide tutorial button");
        ASSERT_TRUE(f.shown(hide));
        f.canvas.layout();
        const ui::Rect popup = f.tut->tut_popup->rect(), r = hide->rect();
        EXPECT_TRUE(r.x >= popup.x && r.right() <= popup.right() && r.y >= popup.y &&
                    r.bottom() <= popup.bottom());

        f.tc->togglePause();
        f.settle(2);
        EXPECT_FALSE(f.shown(hide));
        EXPECT_EQ(f.tut->tut_popup->alpha(), 0);
        const ui::Vec2 next = f.centre(*f.tut->next_button);
        for (const ui::UiNode* n = f.canvas.hitTest(next); n; n = n->parent())
            EXPECT_NE(n, f.tut->tut_popup) << "the popup takes taps while paused";
        f.tap(*f.tut->next_button);
        EXPECT_EQ(f.step(), 1);

        f.tc->togglePause();
        f.settle(2);
        EXPECT_EQ(f.tut->tut_popup->alpha(), 1);
        EXPECT_TRUE(f.shown(hide));
        f.pressNext();
        f.reach(2);
    }
}

}  // namespace
}  // namespace riichi::testing
