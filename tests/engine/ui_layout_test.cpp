// Rectangles: anchors, pivots and anchored positions on a landscape and a
// portrait canvas, stretching, content-size fitting, find by name, and
// drawing order with clipping and fading.
#include <gtest/gtest.h>

#include <vector>

#include "engine/log.hpp"
#include "engine/ui/painter.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/widgets.hpp"

namespace engine::ui {
namespace {

using Kind = RecordingPainter::Kind;

TEST(UiRect, AnchorsAndPivotsOnLandscapeAndPortraitCanvases) {
    const FixedFontMetrics font;
    struct Case {
        Vec2 canvas;
        Rect top_left;   // pinned to the top-left corner, pivot there, 20 px in and down
        Rect centred;    // centre anchor, centre pivot, moved 10 px up
        Rect bar;        // stretched along the bottom, 30 px tall, 5 px margins
        Rect right_col;  // anchored at 0.7 of the height on the right edge, pivot right-top
    };
    const std::vector<Case> cases = {
        {{1920, 1080},
         {20, 20, 100, 50},
         {910, 480, 100, 100},
         {5, 1050, 1910, 30},
         {1720, 324, 200, 40}},
        {{1080, 1920},
         {20, 20, 100, 50},
         {490, 900, 100, 100},
         {5, 1890, 1070, 30},
         {880, 576, 200, 40}},
    };
    for (const Case& c : cases) {
        UiCanvas canvas(c.canvas, font);
        UiNode& a = canvas.root().add<UiNode>("top_left");
        a.setAnchors({0, 1}, {0, 1});
        a.setPivot({0, 1});
        a.setAnchoredPosition({20, -20});
        a.setSizeDelta({100, 50});
        UiNode& b = canvas.root().add<UiNode>("centred");
        b.setAnchoredPosition({0, 10});
        UiNode& bar = canvas.root().add<UiNode>("bar");
        bar.setAnchors({0, 0}, {1, 0});
        bar.setPivot({0.5f, 0});
        bar.setSizeDelta({-10, 30});
        UiNode& col = canvas.root().add<UiNode>("right_col");
        col.setAnchors({1, 0.7f}, {1, 0.7f});
        col.setPivot({1, 1});
        col.setSizeDelta({200, 40});
        canvas.layout();
        EXPECT_EQ(a.rect(), c.top_left);
        EXPECT_EQ(b.rect(), c.centred);
        EXPECT_EQ(bar.rect(), c.bar);
        EXPECT_NEAR(col.rect().y, c.right_col.y, 1e-3);
        EXPECT_EQ(col.rect().x, c.right_col.x);
        EXPECT_EQ(canvas.root().rect(), (Rect{0, 0, c.canvas.x, c.canvas.y}));
    }
}

TEST(UiRect, ChildrenArePlacedInTheirParentAndFoundByName) {
    const FixedFontMetrics font;
    UiCanvas canvas({800, 600}, font);
    UiNode& panel = canvas.root().add<UiNode>("Panel");
    panel.setSizeDelta({200, 100});  // centred: (300, 250)
    Text& label = panel.add<Text>("Label", "hi");
    label.stretchToParent();
    label.setSizeDelta({-20, -20});
    canvas.layout();
    EXPECT_EQ(label.rect(), (Rect{310, 260, 180, 80}));
    EXPECT_EQ(canvas.root().find("Label"), &label);
    EXPECT_EQ(canvas.root().find<Text>("Label"), &label);
    EXPECT_EQ(canvas.root().find<Button>("Label"), nullptr);
    EXPECT_EQ(canvas.root().findChild("Panel/Label"), &label);
    EXPECT_EQ(canvas.root().findChild("Label"), nullptr);
}

TEST(UiRect, ContentSizeFitTakesThePreferredSize) {
    const FixedFontMetrics font;
    UiCanvas canvas({800, 600}, font);
    // A text hanging from the top-left that grows with its words (size 10: 5 px a glyph).
    Text& t = canvas.root().add<Text>("t", "abcd\nef");
    t.setFontSize(10);
    t.setAnchors({0, 1}, {0, 1});
    t.setPivot({0, 1});
    t.setContentSizeFit(ContentSizeFit::PreferredSize, ContentSizeFit::PreferredSize);
    canvas.layout();
    EXPECT_EQ(t.rect(), (Rect{0, 0, 20, 20}));
    // Fitted only vertically, it wraps to its width.
    t.setSizeDelta({10, 0});
    t.setContentSizeFit(ContentSizeFit::Unconstrained, ContentSizeFit::PreferredSize);
    canvas.layout();
    EXPECT_EQ(t.rect(), (Rect{0, 0, 10, 30}));
    EXPECT_EQ(t.placement().size_delta, (Vec2{10, 30}));

    // A list panel takes the extent of its children.
    UiNode& list = canvas.root().add<UiNode>("list");
    list.setAnchors({0, 1}, {1, 1});
    list.setPivot({0, 1});
    list.setSizeDelta({0, 0});
    list.setContentSizeFit(ContentSizeFit::Unconstrained, ContentSizeFit::PreferredSize);
    for (int i = 0; i < 3; ++i) {
        UiNode& row = list.add<UiNode>("row");
        row.setAnchors({0, 1}, {1, 1});
        row.setPivot({0, 1});
        row.setAnchoredPosition({0, -30.0f * static_cast<float>(i)});
        row.setSizeDelta({0, 25});
    }
    list.child(2)->setShown(false);  // hidden rows take no room
    canvas.layout();
    EXPECT_EQ(list.rect(), (Rect{0, 0, 800, 55}));
}

TEST(UiDraw, DrawsInTreeOrderWithClipsAndFades) {
    const FixedFontMetrics font;
    UiCanvas canvas({400, 300}, font);
    Image& back = canvas.root().add<Image>("back");
    back.stretchToParent();
    back.setTint(Color::rgb(0x000000));
    FadingGroup& group = canvas.root().add<FadingGroup>("group");
    group.stretchToParent();
    group.setAlpha(0.5f);
    ScrollView& scroll = group.add<ScrollView>("scroll");
    scroll.content().add<Image>("face", "sprites/Buttons/pon");
    Text& label = scroll.content().add<Text>("label", "<color=red>x</color>y");
    label.setColor(Color::rgb(0x00ff00));
    Image& hidden = canvas.root().add<Image>("hidden");
    hidden.setShown(false);
    canvas.layout();

    RecordingPainter painter;
    canvas.draw(painter);
    const auto& cmds = painter.commands();
    std::vector<Kind> kinds;
    kinds.reserve(cmds.size());
    for (const auto& c : cmds) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Fill, Kind::PushClip, Kind::Image, Kind::Text,
                                        Kind::Text, Kind::PopClip}));
    EXPECT_EQ(cmds[1].rect, scroll.rect());
    EXPECT_EQ(cmds[2].name, "sprites/Buttons/pon");
    EXPECT_FLOAT_EQ(cmds[2].color.a, 0.5f);
    EXPECT_EQ(painter.texts(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(cmds[3].color, Color::rgb(0xff0000).withAlpha(0.5f));
    EXPECT_EQ(cmds[4].color, Color::rgb(0x00ff00).withAlpha(0.5f));
    EXPECT_FLOAT_EQ(cmds[4].rect.x - cmds[3].rect.x, 7);  // 14 px text: 7 px a glyph

    // A fully faded group draws nothing.
    group.setAlpha(0);
    painter.clear();
    canvas.draw(painter);
    EXPECT_EQ(painter.commands().size(), 1u);
}

TEST(UiTree, RemovingANodeForgetsItAndLogsAStranger) {
    const FixedFontMetrics font;
    UiCanvas canvas({400, 300}, font);
    UiNode& a = canvas.root().add<UiNode>("a");
    UiNode& b = canvas.root().add<UiNode>("b");
    LogCapture log;
    EXPECT_FALSE(a.remove(b));
    EXPECT_TRUE(log.contains("UI node b not removed"));
    EXPECT_TRUE(canvas.root().remove(b));
    EXPECT_EQ(canvas.root().find("b"), nullptr);
    EXPECT_EQ(canvas.root().childCount(), 1);
}

}  // namespace
}  // namespace engine::ui
