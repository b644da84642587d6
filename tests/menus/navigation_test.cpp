// The menu pieces on a live canvas: the main menu's buttons, the highlight bar and the
// loading picture following the pointer, scene loads, menu resets, the version line, the
// back key armed once per start, toggled objects, the sliding debug panel and the
// space-key effect.
#include "menus/navigation.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/frame_clock.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/ui/painter.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "presentation/effects.hpp"

namespace riichi {
namespace {

using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Rect;
using engine::ui::UiNode;
using engine::ui::Vec2;

/// A 400 x 300 canvas run a frame at a time in the game's order: input, UI, routines.
struct Screen {
    engine::ui::FixedFontMetrics font;
    engine::ui::UiCanvas canvas{{400, 300}, font};
    engine::InputState input;
    engine::FrameClock clock;
    engine::RoutineRunner runner{clock};
    /// Runs inside the next frame, between the UI and the routines, as a click handler would.
    std::function<void()> during_next_frame;

    void step() {
        clock.advance(1.0 / 60.0);
        canvas.update(input, clock.frameCount());
        if (during_next_frame) std::exchange(during_next_frame, {})();
        runner.step();
        input.beginFrame();
    }
    void pointAt(Vec2 p) {
        input.setPointerPosition(p);
        step();
    }
    void tap(const std::string& key) {
        input.setKey(key, true);
        step();
        input.setKey(key, false);
        step();
    }
    /// A node at (x, y) from the canvas's top-left corner, `w` x `h` pixels.
    template <class T>
    T& place(const std::string& name, Rect r) {
        T& n = canvas.root().add<T>(name);
        n.setAnchors({0, 1}, {0, 1});
        n.setPivot({0, 1});
        n.setAnchoredPosition({r.x, -r.y});
        n.setSizeDelta({r.w, r.h});
        return n;
    }
};

TEST(MainMenu, ShowsAndHidesEveryButtonWithItsFlag) {
    Screen s;
    MainMenu menu;
    Button& play = s.canvas.root().add<Button>("play");
    Button& tutorial = s.canvas.root().add<Button>("tutorial");
    tutorial.setShown(false);
    menu.main_menu_buttons = {&play, &tutorial};
    EXPECT_TRUE(menu.main_menu_enabled);
    EXPECT_TRUE(menu.debug_menu_enabled);

    menu.disable_main_menu();
    EXPECT_FALSE(menu.main_menu_enabled);
    EXPECT_FALSE(play.shown());
    EXPECT_FALSE(tutorial.shown());
    menu.enable_main_menu();
    EXPECT_TRUE(menu.main_menu_enabled);
    EXPECT_TRUE(play.shown());
    EXPECT_TRUE(tutorial.shown());

    menu.disable_debug_menu();
    EXPECT_FALSE(menu.debug_menu_enabled);
    EXPECT_TRUE(play.shown());  // the debug flag leaves the buttons alone
    menu.enable_debug_menu();
    EXPECT_TRUE(menu.debug_menu_enabled);
}

TEST(MainMenuMouseover, HighlightFollowsTheHoveredItemAndKeepsItsColumn) {
    Screen s;
    Button& play = s.place<Button>("play", {100, 40, 120, 30});
    Button& extras = s.place<Button>("extras", {100, 160, 120, 50});
    Image& bar = s.place<Image>("bar", {60, 0, 20, 10});
    bar.setShown(false);
    MainMenuMouseover on_play(play, &bar);
    MainMenuMouseover on_extras(extras, &bar);
    s.step();

    // Level means pivot to pivot: here both top edges.
    s.pointAt({150, 50});
    EXPECT_TRUE(bar.shown());
    EXPECT_FLOAT_EQ(bar.rect().y, play.rect().y);
    EXPECT_FLOAT_EQ(bar.rect().x, 60);

    // Straight onto the next item: the bar moves without a frame hidden in between.
    s.pointAt({150, 180});
    EXPECT_TRUE(bar.shown());
    EXPECT_FLOAT_EQ(bar.rect().y, extras.rect().y);
    EXPECT_FLOAT_EQ(bar.rect().x, 60);

    s.pointAt({350, 280});
    EXPECT_FALSE(bar.shown());

    // Two entries before the next layout land where the last one says, not beyond it.
    on_play.pointerEnter();
    on_extras.pointerEnter();
    s.step();
    EXPECT_FLOAT_EQ(bar.rect().y, extras.rect().y);
}

TEST(MainMenuMouseover, UnhooksWhenItGoes) {
    Screen s;
    Button& play = s.place<Button>("play", {100, 40, 120, 30});
    Image& bar = s.place<Image>("bar", {60, 0, 20, 10});
    bar.setShown(false);
    { MainMenuMouseover gone(play, &bar); }
    EXPECT_TRUE(play.onPointerEnter().empty());
    EXPECT_TRUE(play.onPointerLeave().empty());
    s.pointAt({150, 50});
    EXPECT_FALSE(bar.shown());
}

TEST(LoadOnClick, PictureMovesOntoTheControlAndShowsBeforeTheLoad) {
    Screen s;
    Button& tutorial = s.place<Button>("tutorial", {200, 120, 100, 40});
    Image& loading = s.place<Image>("loading", {0, 0, 30, 30});
    loading.setShown(false);
    std::vector<int> loads;
    bool shown_at_load = false;
    LoadOnClick load(tutorial, &loading, [&](int level) {
        shown_at_load = loading.shown();
        loads.push_back(level);
    });
    tutorial.onClick().add([&] { load.LoadScene(kTutorialSceneIndex); });
    s.step();

    s.pointAt({250, 140});
    EXPECT_FALSE(loading.shown());  // hovering only moves it
    EXPECT_TRUE(loads.empty());

    tutorial.click(s.clock.frameCount());
    EXPECT_EQ(loads, std::vector<int>{kTutorialSceneIndex});
    EXPECT_TRUE(shown_at_load);
    s.step();
    EXPECT_FLOAT_EQ(loading.rect().x, tutorial.rect().x);
    EXPECT_FLOAT_EQ(loading.rect().y, tutorial.rect().y);

    engine::LogCapture log;
    LoadOnClick no_loader(tutorial, nullptr, {});
    no_loader.LoadScene(kMainSceneIndex);
    EXPECT_TRUE(log.contains("No scene loader"));
}

TEST(MenuResetter, PutsEachObjectBackAndRefusesMismatchedLists) {
    Screen s;
    UiNode& a = s.canvas.root().add<UiNode>("a");
    UiNode& b = s.canvas.root().add<UiNode>("b");
    MenuResetter r;
    r.gos = {&a, &b};
    r.initial_state = {false, true};
    b.setShown(false);

    r.onEnable();
    EXPECT_FALSE(a.shown());
    EXPECT_TRUE(b.shown());

    engine::LogCapture log;
    a.setShown(true);
    r.initial_state = {false};
    r.onEnable();
    EXPECT_TRUE(log.contains("gos and initial_state were not the same length, exitting..."));
    EXPECT_TRUE(a.shown());
    EXPECT_TRUE(b.shown());
}

TEST(MenuResetter, RunsEachTimeItsMenuOpens) {
    Screen s;
    UiNode& menu = s.canvas.root().add<UiNode>("options");
    UiNode& sub = menu.add<UiNode>("sub_page");
    MenuResetter r;
    r.menu = &menu;
    r.gos = {&sub};
    r.initial_state = {false};

    r.update();  // a menu shown from the start counts as opened
    EXPECT_FALSE(sub.shown());
    sub.setShown(true);
    r.update();  // still open: the player's page stays
    EXPECT_TRUE(sub.shown());

    menu.setShown(false);
    r.update();
    menu.setShown(true);
    r.update();
    EXPECT_FALSE(sub.shown());
}

TEST(StartMenuInitializer, WritesTheVersionWithAV) {
    Screen s;
    auto& text = s.canvas.root().add<engine::ui::Text>("version");
    StartMenuInitializer init(&text, "1.4.2");
    init.start();
    EXPECT_EQ(text.text(), "v1.4.2");

    engine::LogCapture log;
    StartMenuInitializer missing(nullptr, "1.4.2");
    missing.start();
    EXPECT_EQ(log.count("No version text"), 1u);
}

struct EscFixture : Screen {
    Button& back = canvas.root().add<Button>("back");
    BootstrapEscBackout esc{&back, input, runner};
    int presses = 0;
    EscFixture() {
        back.onClick().add([this] { ++presses; });
    }
};

TEST(BootstrapEscBackout, PressesOncePerStart) {
    EscFixture f;
    f.tap("escape");  // not armed yet
    EXPECT_EQ(f.presses, 0);

    f.esc.startEscWaitUntil();
    f.esc.startEscWaitUntil();  // arming twice is still one wait
    EXPECT_EQ(f.runner.count(), 1);
    for (int i = 0; i < 5; ++i) f.step();
    EXPECT_EQ(f.presses, 0);
    f.tap("escape");
    EXPECT_EQ(f.presses, 1);
    EXPECT_FALSE(f.esc.waiting());

    f.tap("escape");
    f.tap("escape");
    EXPECT_EQ(f.presses, 1);

    f.esc.startEscWaitUntil();
    f.step();
    f.tap("escape");
    EXPECT_EQ(f.presses, 2);
}

TEST(BootstrapEscBackout, ADisarmedWaitLetsEscapeGoBy) {
    EscFixture f;
    f.esc.startEscWaitUntil();
    f.step();
    f.esc.stopEscWait();  // its menu was left by a button
    EXPECT_FALSE(f.esc.waiting());
    f.tap("escape");
    EXPECT_EQ(f.presses, 0);
}

TEST(BootstrapEscBackout, ThePressThatArmsItDoesNotCount) {
    EscFixture f;
    // The back button of the menu just opened arms the key while Escape is down.
    f.input.setKey("escape", true);
    f.during_next_frame = [&] { f.esc.startEscWaitUntil(); };
    f.step();
    f.input.setKey("escape", false);
    f.step();
    EXPECT_EQ(f.presses, 0);
    EXPECT_TRUE(f.esc.waiting());

    // A back handler that arms again: one Escape backs out of one menu.
    f.back.onClick().add([&] { f.esc.startEscWaitUntil(); });
    f.tap("escape");
    EXPECT_EQ(f.presses, 1);
    EXPECT_TRUE(f.esc.waiting());
    f.tap("escape");
    EXPECT_EQ(f.presses, 2);
}

TEST(BootstrapEscBackout, StopsItsWaitWhenItGoes) {
    Screen s;
    Button& back = s.canvas.root().add<Button>("back");
    {
        BootstrapEscBackout esc(&back, s.input, s.runner);
        esc.startEscWaitUntil();
        EXPECT_EQ(s.runner.count(), 1);
    }
    EXPECT_EQ(s.runner.count(), 0);
    s.tap("escape");
    EXPECT_EQ(back.activatedFrame(), -1);
}

TEST(UIObjectToggler, FlipsEachObjectAndEnabledFollowsTheLast) {
    Screen s;
    UiNode& shown = s.canvas.root().add<UiNode>("shown");
    UiNode& hidden = s.canvas.root().add<UiNode>("hidden");
    UiNode& closed = s.canvas.root().add<UiNode>("closed");
    UiNode& inside = closed.add<UiNode>("inside");  // shown itself, its parent hidden
    hidden.setShown(false);
    closed.setShown(false);

    struct Case {
        std::vector<UiNode*> objects;
        std::vector<bool> shown_after;  // per object
        bool enabled_after;
    };
    const Case cases[] = {
        {{&hidden, &shown}, {true, false}, false},
        {{&shown, &hidden}, {false, true}, true},
        // Not shown in the hierarchy, so it is shown (it already was, by itself).
        {{&shown, &inside}, {false, true}, true},
    };
    for (const Case& c : cases) {
        shown.setShown(true);
        hidden.setShown(false);
        inside.setShown(true);
        UIObjectToggler t;
        t.toggled_objects = c.objects;
        t.toggleObject();
        for (size_t i = 0; i < c.objects.size(); ++i)
            EXPECT_EQ(c.objects[i]->shown(), c.shown_after[i]) << c.objects[i]->name();
        EXPECT_EQ(t.enabled, c.enabled_after);
    }

    UIObjectToggler all;
    all.toggled_objects = {&shown, &hidden};
    all.enableObject();
    EXPECT_TRUE(all.enabled);
    EXPECT_TRUE(shown.shown() && hidden.shown());
    all.disableObject();
    EXPECT_FALSE(all.enabled);
    EXPECT_FALSE(shown.shown() || hidden.shown());
}

TEST(MoveDebugMenu, SlidesOutAndBackKeepingItsColumn) {
    Screen s;
    UiNode& panel = s.canvas.root().add<UiNode>("debug");
    panel.setAnchoredPosition({-40, 13});
    MoveDebugMenu m;
    m.debug_panel_position = &panel;

    m.toggleDebugPanel();
    EXPECT_TRUE(m.hidden);
    EXPECT_EQ(panel.placement().anchored_position, (Vec2{-40, 108}));
    m.toggleDebugPanel();
    EXPECT_FALSE(m.hidden);
    EXPECT_EQ(panel.placement().anchored_position, (Vec2{-40, 13}));

    // Starting hidden, the first toggle brings it in.
    m.hidden = true;
    panel.setAnchoredPosition({5, 108});
    m.toggleDebugPanel();
    EXPECT_EQ(panel.placement().anchored_position, (Vec2{5, 13}));
    m.toggleDebugPanel();
    EXPECT_EQ(panel.placement().anchored_position, (Vec2{5, 108}));
}

/// An effect that runs for a set number of frames.
struct FrameEffect final : ParticleEffect {
    int left = 0;
    int plays = 0;
    void play() override {
        ++plays;
        left = 3;
    }
    bool finished() const override { return left <= 0; }
};

TEST(PlayAnimOnKeyUp, SpaceReleaseShowsTheProjectileUntilItsEffectEnds) {
    Screen s;
    UiNode& projectile = s.canvas.root().add<UiNode>("projectile");
    FrameEffect effect;
    PlayAnimOnKeyUp anim;
    anim.mainProjectile = &projectile;
    anim.mainParticleSystem = &effect;
    auto frame = [&] {
        anim.update(s.input);
        s.step();
        if (effect.left > 0) --effect.left;
    };

    frame();  // nothing playing: hidden
    EXPECT_FALSE(projectile.shown());

    s.input.setKey("space", true);
    frame();
    EXPECT_FALSE(projectile.shown());  // the press alone does nothing
    s.input.setKey("space", false);
    frame();
    EXPECT_TRUE(projectile.shown());
    EXPECT_EQ(effect.plays, 1);
    frame();
    frame();
    EXPECT_TRUE(projectile.shown());
    frame();
    EXPECT_FALSE(projectile.shown());
    EXPECT_EQ(effect.plays, 1);
}

TEST(PlayAnimOnKeyUp, SparkEffectRunsTheTableBurst) {
    ParticleSystem sparks;
    engine::Random random(7);
    SparkEffect effect(sparks, random);
    EXPECT_TRUE(effect.finished());
    effect.play();
    EXPECT_FALSE(effect.finished());
    EXPECT_FALSE(sparks.particles().empty());
    sparks.update(sparks.duration + 0.1f);
    EXPECT_TRUE(effect.finished());
}

}  // namespace
}  // namespace riichi
