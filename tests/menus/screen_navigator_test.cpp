// The navigator over a live canvas: one screen shown at a time with its arguments, only
// its back key armed, each screen stepped, and everything built again for a new size
// with the same screen shown.
#include "menus/screen_navigator.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/frame_clock.hpp"
#include "engine/ui/painter.hpp"
#include "engine/ui/ui_canvas.hpp"

namespace riichi {
namespace {

using engine::ui::Button;
using engine::ui::UiNode;
using engine::ui::Vec2;

/// A screen that writes down what is done to it.
class FakeScreen final : public Screen {
  public:
    FakeScreen(UiNode& parent, const std::string& name, Vec2 size, std::vector<std::string>& log)
        : parent_(parent), node_(parent.add<UiNode>(name)), size_(size), log_(log) {
        back_ = &node_.add<Button>("back");
        back_->onClick().add([this] { log_.push_back(node_.name() + " back"); });
    }
    ~FakeScreen() override { parent_.remove(node_); }
    UiNode& screenNode() override { return node_; }
    void enter(const ScreenArgs& args) override {
        Screen::enter(args);
        log_.push_back(node_.name() + " enter " + args.data_folder.string());
    }
    void tick(float) override { ++ticks; }
    Button* backKey() override { return back_; }

    Vec2 size() const { return size_; }
    int ticks = 0;

  private:
    UiNode& parent_;
    UiNode& node_;
    Button* back_;
    Vec2 size_;
    std::vector<std::string>& log_;
};

struct Fixture {
    engine::ui::FixedFontMetrics font;
    engine::ui::UiCanvas canvas{{400, 300}, font};
    engine::InputState input;
    engine::FrameClock clock;
    engine::RoutineRunner runner{clock};
    std::vector<std::string> log;
    int builds = 0;
    ScreenNavigator nav{canvas.root(), {400, 300}, input, runner};

    ScreenNavigator::Build recipe(const std::string& name) {
        return [this, name](UiNode& parent, Vec2 size) -> std::unique_ptr<Screen> {
            ++builds;
            return std::make_unique<FakeScreen>(parent, name, size, log);
        };
    }
    void step() {
        clock.advance(1.0 / 60.0);
        canvas.update(input, clock.frameCount());
        runner.step();
        input.beginFrame();
    }
    void escape() {
        input.setKey("escape", true);
        step();
        input.setKey("escape", false);
        step();
    }
};

TEST(ScreenNavigator, ShowsOneScreenWithItsArgumentsAndArmsOnlyItsBackKey) {
    Fixture f;
    f.nav.add(0, f.recipe("a"));
    f.nav.add(1, f.recipe("b"));
    std::vector<ScreenNavigator::Id> shown;
    f.nav.onShown().add([&](ScreenNavigator::Id id) { shown.push_back(id); });

    f.nav.show(0, ScreenArgs{"data"});
    EXPECT_TRUE(f.nav.screen(0).visible());
    EXPECT_FALSE(f.nav.screen(1).visible());
    f.step();
    f.nav.show(1, ScreenArgs{"data"});
    EXPECT_FALSE(f.nav.screen(0).visible());
    EXPECT_TRUE(f.nav.screen(1).visible());
    EXPECT_EQ(f.nav.current(), 1);
    EXPECT_EQ(shown, (std::vector<ScreenNavigator::Id>{0, 1}));

    // One Escape presses the shown screen's back button, not the one left before.
    f.log.clear();
    f.step();
    f.escape();
    f.escape();
    EXPECT_EQ(f.log, (std::vector<std::string>{"b back"}));

    f.nav.tick(0.1f);
    EXPECT_EQ(f.nav.get<FakeScreen>(0).ticks, 1);
    EXPECT_EQ(f.nav.get<FakeScreen>(1).ticks, 1);
}

TEST(ScreenNavigator, ANewSizeBuildsTheScreensAgainAndShowsTheSameOne) {
    Fixture f;
    f.nav.add(0, f.recipe("a"));
    f.nav.add(1, f.recipe("b"));
    std::vector<std::string> own_log;
    FakeScreen made_elsewhere(f.canvas.root(), "table", {0, 0}, own_log);
    f.nav.add(2, made_elsewhere);
    f.nav.show(1, ScreenArgs{"folder"});
    bool overlays_built_first = false;
    // What lies over the screens is built before the shown one enters again.
    f.nav.onRebuilt().add([&] { overlays_built_first = f.log.empty(); });

    f.log.clear();
    f.nav.rebuild({800, 600});
    EXPECT_EQ(f.builds, 4);
    EXPECT_EQ(f.nav.get<FakeScreen>(0).size().x, 800);
    EXPECT_EQ(&f.nav.get<FakeScreen>(2), &made_elsewhere);
    EXPECT_TRUE(overlays_built_first);
    // The old screens' nodes are gone; the new ones stand in the same order.
    ASSERT_EQ(f.canvas.root().childCount(), 3);
    EXPECT_EQ(f.canvas.root().child(1)->name(), "a");
    EXPECT_EQ(f.canvas.root().child(2)->name(), "b");
    EXPECT_EQ(f.log, (std::vector<std::string>{"b enter folder"}));
    EXPECT_TRUE(f.nav.screen(1).visible());
    EXPECT_FALSE(f.nav.screen(0).visible());
    EXPECT_EQ(f.nav.find<FakeScreen>(7), nullptr);

    // The rebuilt screen's back key is armed.
    f.log.clear();
    f.step();
    f.escape();
    EXPECT_EQ(f.log, (std::vector<std::string>{"b back"}));
}

}  // namespace
}  // namespace riichi
