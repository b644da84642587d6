// Widget behaviour through the canvas's frame pass, driven by InputState as
// the shell would feed it: buttons (handler order, interactable, activation
// frame), toggles, sliders, scroll views, fading groups, and pointer routing
// to the topmost widget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/painter.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/widgets.hpp"

namespace engine::ui {
namespace {

/// A canvas of 400 x 300 with a frame counter and pointer helpers.
struct Fixture {
    FixedFontMetrics font;
    UiCanvas canvas{{400, 300}, font};
    InputState input;
    int64_t frame = 0;

    void step() {
        ++frame;
        canvas.update(input, frame);
        input.beginFrame();
    }
    void moveTo(Vec2 p) {
        input.setPointerPosition(p);
        step();
    }
    void press(Vec2 p) {
        input.setPointerPosition(p);
        input.setButton(PointerButton::Primary, true);
        step();
    }
    void release(Vec2 p) {
        input.setPointerPosition(p);
        input.setButton(PointerButton::Primary, false);
        step();
    }
    void click(Vec2 p) {
        press(p);
        release(p);
    }
};

/// A node with its top-left corner at `x, y` (screen pixels) and the given size.
template <class T>
T& placed(UiNode& parent, const std::string& name, Rect r) {
    T& n = parent.add<T>(name);
    n.setAnchors({0, 1}, {0, 1});
    n.setPivot({0, 1});
    n.setAnchoredPosition({r.x, -r.y});
    n.setSizeDelta({r.w, r.h});
    return n;
}

TEST(UiButton, RunsHandlersInOrderAndReportsTheFrame) {
    Fixture f;
    Button& b = placed<Button>(f.canvas.root(), "ok", {10, 10, 100, 40});
    std::vector<std::string> calls;
    b.onClick().add([&] { calls.push_back("first"); });
    const auto second = b.onClick().add([&] { calls.push_back("second"); });
    // A handler that removes a later one and adds another: the removed one is skipped
    // at once, the added one waits for the next click.
    b.onClick().add([&] {
        calls.push_back("third");
        if (calls.size() == 3) {
            b.onClick().remove(second);
            b.onClick().add([&] { calls.push_back("added"); });
        }
    });
    EXPECT_EQ(b.activatedFrame(), -1);

    f.moveTo({50, 30});
    EXPECT_TRUE(b.hovered());
    f.press({50, 30});
    EXPECT_TRUE(b.isPressed());
    EXPECT_TRUE(calls.empty());  // a press alone is no click
    f.release({50, 30});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(b.activatedFrame(), f.frame);
    EXPECT_TRUE(b.activatedOn(f.frame));
    EXPECT_FALSE(b.isPressed());

    calls.clear();
    f.click({50, 30});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "added"}));
}

TEST(UiButton, NotInteractableOrReleasedElsewhereDoesNothing) {
    Fixture f;
    Button& b = placed<Button>(f.canvas.root(), "ok", {10, 10, 100, 40});
    int clicks = 0;
    b.onClick().add([&] { ++clicks; });

    b.setInteractable(false);
    f.click({50, 30});
    b.click(f.frame);  // a click from code obeys the flag too
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b.hovered());
    EXPECT_EQ(b.activatedFrame(), -1);

    b.setInteractable(true);
    f.press({50, 30});
    f.release({300, 200});  // dragged off before letting go
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b.isPressed());

    // Press and release within one frame still clicks.
    f.input.setPointerPosition({50, 30});
    f.input.setButton(PointerButton::Primary, true);
    f.input.setButton(PointerButton::Primary, false);
    f.step();
    EXPECT_EQ(clicks, 1);

    // A slow frame: the press and the release on the button, then motion off it, all in
    // one frame's events. Each is tested where it happened, not where the pointer ended.
    f.input.setPointerPosition({50, 30});
    f.input.setButton(PointerButton::Primary, true);
    f.input.setButton(PointerButton::Primary, false);
    f.input.setPointerPosition({300, 200});
    f.step();
    EXPECT_EQ(clicks, 2);
    // Pressed on it, let go off it, then back over it in the same frame: no click.
    f.press({50, 30});
    f.input.setPointerPosition({300, 200});
    f.input.setButton(PointerButton::Primary, false);
    f.input.setPointerPosition({50, 30});
    f.step();
    EXPECT_EQ(clicks, 2);
}

TEST(UiRouting, EventsGoToTheTopmostWidgetUnderThePointer) {
    Fixture f;
    Button& below = placed<Button>(f.canvas.root(), "below", {0, 0, 200, 200});
    Button& above = placed<Button>(f.canvas.root(), "above", {50, 50, 100, 100});
    // A label on top of the button: no raycast target, so the button below it is hit.
    Text& label = above.add<Text>("label", "OK");
    label.stretchToParent();
    std::vector<std::string> events;
    for (Button* b : {&below, &above}) {
        b->onPointerEnter().add(
            [&, b](const PointerEvent&) { events.push_back(b->name() + " enter"); });
        b->onPointerLeave().add(
            [&, b](const PointerEvent&) { events.push_back(b->name() + " leave"); });
        b->onPointerPress().add(
            [&, b](const PointerEvent&) { events.push_back(b->name() + " press"); });
        b->onPointerRelease().add(
            [&, b](const PointerEvent&) { events.push_back(b->name() + " release"); });
        b->onClick().add([&, b] { events.push_back(b->name() + " click"); });
    }
    f.moveTo({20, 20});
    f.moveTo({100, 100});
    f.click({100, 100});
    f.moveTo({20, 20});
    f.moveTo({390, 290});
    EXPECT_EQ(events, (std::vector<std::string>{"below enter", "below leave", "above enter",
                                                "above press", "above release", "above click",
                                                "above leave", "below enter", "below leave"}));
    EXPECT_EQ(f.canvas.hitTest({100, 100}), &above);
    EXPECT_EQ(f.canvas.hovered(), nullptr);

    // A plain node with a handler takes events; one without lets them reach its parent.
    events.clear();
    UiNode& spot = placed<Image>(below, "spot", {0, 0, 20, 20});
    spot.onPointerPress().add([&](const PointerEvent& e) {
        events.push_back("spot press at frame " + std::to_string(e.frame));
    });
    f.press({5, 5});
    f.release({5, 5});
    EXPECT_EQ(events,
              (std::vector<std::string>{"spot press at frame " + std::to_string(f.frame - 1)}));
}

TEST(UiRouting, TouchesActAsThePointer) {
    Fixture f;
    Button& b = placed<Button>(f.canvas.root(), "b", {0, 0, 100, 100});
    int clicks = 0;
    b.onClick().add([&] { ++clicks; });
    f.input.setTouch(7, {50, 50}, TouchPhase::Began);
    f.step();
    EXPECT_TRUE(b.isPressed());
    EXPECT_TRUE(b.hovered());
    f.input.setTouch(7, {52, 50}, TouchPhase::Ended);
    f.step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.hovered());  // a lifted finger hovers nothing
    // A tap that begins and ends within one frame.
    f.input.setTouch(8, {10, 10}, TouchPhase::Began);
    f.input.setTouch(8, {10, 10}, TouchPhase::Ended);
    f.step();
    EXPECT_EQ(clicks, 2);
}

TEST(UiFadingGroup, BlocksOrPassesInput) {
    Fixture f;
    Button& behind = placed<Button>(f.canvas.root(), "behind", {0, 0, 200, 200});
    FadingGroup& group = f.canvas.root().add<FadingGroup>("dialog");
    group.stretchToParent();
    Button& front = placed<Button>(group, "front", {0, 0, 200, 200});
    int behind_clicks = 0, front_clicks = 0;
    behind.onClick().add([&] { ++behind_clicks; });
    front.onClick().add([&] { ++front_clicks; });

    struct Case {
        bool interactable;
        bool blocks;
        int behind;
        int front;
    };
    // Not interactable but blocking: the dialog's widgets are inert and cover what lies below.
    const std::vector<Case> cases = {
        {true, true, 0, 1}, {false, true, 0, 0}, {true, false, 1, 0}, {false, false, 1, 0}};
    for (const Case& c : cases) {
        behind_clicks = front_clicks = 0;
        group.setInteractable(c.interactable);
        group.setBlocksRaycasts(c.blocks);
        f.click({100, 100});
        EXPECT_EQ(behind_clicks, c.behind) << c.interactable << c.blocks;
        EXPECT_EQ(front_clicks, c.front) << c.interactable << c.blocks;
    }
    // An inert button draws in its disabled colour.
    group.setInteractable(false);
    EXPECT_FALSE(front.interactableInHierarchy());
    group.setAlpha(2);
    EXPECT_EQ(group.alpha(), 1);
}

TEST(UiToggleAndSlider, ChangesRunTheirHandlers) {
    Fixture f;
    Toggle& toggle = placed<Toggle>(f.canvas.root(), "zoom", {0, 0, 20, 20});
    std::vector<bool> states;
    toggle.onValueChanged().add([&](bool on) { states.push_back(on); });
    f.click({10, 10});
    f.click({10, 10});
    toggle.setIsOn(false);                       // no change: no handler
    toggle.setIsOn(false, ValueNotify::Always);  // as a load that must reach its listeners
    toggle.setIsOn(true, ValueNotify::Never);
    EXPECT_EQ(states, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(toggle.activatedFrame(), f.frame);

    Slider& slider = placed<Slider>(f.canvas.root(), "points", {100, 100, 100, 20});
    slider.setRange(0, 10);
    slider.setWholeNumbers(true);
    std::vector<float> values;
    slider.onValueChanged().add([&](float v) { values.push_back(v); });
    f.press({150, 110});  // half way
    f.input.setPointerPosition({172, 110});
    f.step();  // drags at once, no threshold
    f.input.setPointerPosition({400, 110});
    f.step();  // past the end: clamped
    f.release({400, 110});
    EXPECT_EQ(values, (std::vector<float>{5, 7, 10}));
    slider.setValue(-3);
    slider.setValue(4.4f);
    EXPECT_EQ(values, (std::vector<float>{5, 7, 10, 0, 4}));
    slider.setInteractable(false);
    f.press({100, 110});
    EXPECT_EQ(slider.value(), 4);
}

TEST(UiScrollView, DragAndWheelMoveTheContentClamped) {
    Fixture f;
    ScrollView& view = placed<ScrollView>(f.canvas.root(), "records", {0, 0, 200, 100});
    UiNode& content = view.content();
    content.setContentSizeFit(ContentSizeFit::Unconstrained, ContentSizeFit::PreferredSize);
    std::vector<Button*> rows;
    rows.reserve(10);
    for (int i = 0; i < 10; ++i)
        rows.push_back(
            &placed<Button>(content, "row" + std::to_string(i), {0, 30.0f * i, 200, 30}));
    int row_clicks = 0;
    for (Button* r : rows) r->onClick().add([&] { ++row_clicks; });
    f.step();
    EXPECT_FLOAT_EQ(view.contentHeight(), 300);
    EXPECT_FLOAT_EQ(view.maxScrollOffset(), 200);

    // A drag that starts on a row scrolls and cancels the row's click.
    f.press({100, 80});
    f.input.setPointerPosition({100, 40});
    f.step();
    f.input.setPointerPosition({100, 20});
    f.step();
    f.release({100, 20});
    EXPECT_FLOAT_EQ(view.scrollOffset(), 60);
    EXPECT_EQ(row_clicks, 0);
    EXPECT_FLOAT_EQ(rows[2]->rect().y, 0);  // the third row now sits at the top

    // The wheel: a notch down is 40 px, clamped at the bottom and at the top.
    f.input.addWheel(-1);
    f.moveTo({100, 50});
    EXPECT_FLOAT_EQ(view.scrollOffset(), 100);
    f.input.addWheel(-10);
    f.moveTo({100, 50});
    EXPECT_FLOAT_EQ(view.scrollOffset(), 200);
    f.input.addWheel(20);
    f.moveTo({100, 50});
    EXPECT_FLOAT_EQ(view.scrollOffset(), 0);
    f.input.addWheel(-1);
    f.moveTo({300, 250});  // outside the view: nothing scrolls
    EXPECT_FLOAT_EQ(view.scrollOffset(), 0);

    // Rows scrolled out of the viewport are clipped from the pointer too.
    f.click({100, 50});
    EXPECT_EQ(row_clicks, 1);
    f.click({100, 150});
    EXPECT_EQ(row_clicks, 1);

    // Content shorter than the viewport does not scroll.
    for (int i = 9; i >= 2; --i) content.remove(*rows[static_cast<size_t>(i)]);
    f.input.addWheel(-1);
    f.moveTo({100, 50});
    EXPECT_FLOAT_EQ(view.scrollOffset(), 0);
    EXPECT_FLOAT_EQ(view.contentHeight(), 60);
}

TEST(UiButton, AHandlerMayRemoveItsOwnButton) {
    Fixture f;
    UiNode& menu = f.canvas.root();
    Button& b = placed<Button>(menu, "once", {0, 0, 50, 50});
    b.onClick().add([&] { menu.remove(b); });
    f.click({10, 10});
    EXPECT_EQ(menu.find("once"), nullptr);
    EXPECT_EQ(f.canvas.hovered(), nullptr);
    f.click({10, 10});  // nothing there now
}

}  // namespace
}  // namespace engine::ui
