// Charts: the value axis's round steps, bars standing on zero in proportion, lines
// through their points (inverted for placements), x labels thinned so none touch, and
// the empty chart's message.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/charts.hpp"
#include "engine/ui/painter.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/ui_canvas.hpp"

namespace engine::ui {
namespace {

using Kind = RecordingPainter::Kind;

TEST(ValueAxis, WidensToRoundStepsWithinTheTickBudget) {
    struct Case {
        double lo, hi;
        int max_ticks;
        double step;
        double want_min, want_max, want_step;
    };
    const std::vector<Case> cases = {
        {0, 5, 5, 0, 0, 5, 1},
        {18000, 41000, 4, 0, 10000, 50000, 10000},
        {18000, 41000, 6, 0, 15000, 45000, 5000},
        {1, 4, 6, 1, 1, 4, 1},    // placements: the step asked for
        {7, 7, 4, 0, 6, 8, 0.5},  // one value: widened around it
        {-2300, 1200, 5, 0, -3000, 2000, 1000},
        {0.004, 0.031, 3, 0, 0, 0.04, 0.02},
    };
    for (const Case& c : cases) {
        const ValueAxis a = niceAxis(c.lo, c.hi, c.max_ticks, c.step);
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        EXPECT_DOUBLE_EQ(a.min, c.want_min);
        EXPECT_DOUBLE_EQ(a.max, c.want_max);
        EXPECT_DOUBLE_EQ(a.step, c.want_step);
        EXPECT_LE(a.ticks.size(), static_cast<size_t>(c.max_ticks) + 1);
        EXPECT_DOUBLE_EQ(a.ticks.front(), a.min);
        EXPECT_NEAR(a.ticks.back(), a.max, 1e-9);
        for (const double t : a.ticks) EXPECT_FALSE(t == 0 && std::signbit(t)) << "no -0";
    }
}

struct ChartFixture {
    FixedFontMetrics font;
    UiCanvas canvas;
    RecordingPainter painter;
    explicit ChartFixture(Vec2 size = {400, 300}) : canvas(size, font) {}

    template <class T>
    T& add() {
        T& c = canvas.root().add<T>("chart");
        c.stretchToParent();
        c.setFontSize(16);
        return c;
    }
    void paint() {
        InputState input;
        canvas.update(input, 1);
        painter.clear();
        canvas.draw(painter);
    }
    size_t count(Kind k) const {
        size_t n = 0;
        for (const auto& c : painter.commands()) n += c.kind == k;
        return n;
    }
};

TEST(BarChart, BarsStandOnZeroInProportionWithTheirCounts) {
    ChartFixture f;
    BarChart& chart = f.add<BarChart>();
    chart.setBars({{"1st", 5}, {"2nd", 3}, {"3rd", 0}, {"4th", 1}});
    f.paint();
    const std::vector<Rect>& bars = chart.barRects();
    ASSERT_EQ(bars.size(), 4u);
    for (size_t i = 1; i < 4; ++i) EXPECT_GT(bars[i].x, bars[i - 1].right()) << "left to right";
    EXPECT_FLOAT_EQ(bars[0].bottom(), bars[1].bottom());
    EXPECT_FLOAT_EQ(bars[0].bottom(), chart.plotRect().bottom());
    EXPECT_NEAR(bars[0].h / bars[1].h, 5.0 / 3.0, 1e-3);
    EXPECT_EQ(bars[2].h, 0);
    EXPECT_EQ(f.count(Kind::Fill), 3u) << "a zero bar draws nothing";
    // Every bar is labelled with its count and category, all inside the chart.
    for (const char* t : {"5", "3", "0", "1", "1st", "4th"}) {
        const auto* c = f.painter.find(Kind::Text, t);
        ASSERT_NE(c, nullptr) << t;
        EXPECT_GE(c->rect.y, 0);
        EXPECT_LE(c->rect.y + 16, 300);
    }
}

TEST(LineChart, PointsSpanThePlotAndAnInvertedAxisPutsOneOnTop) {
    ChartFixture f;
    LineChart& chart = f.add<LineChart>();
    chart.setValueRange(1, 4);
    chart.setValueStep(1);
    chart.setInverted(true);
    const double gap = std::numeric_limits<double>::quiet_NaN();
    chart.setSeries({{"You", Color::rgb(0xff0000), {1, 4, gap, 2}},
                     {"Mir", Color::rgb(0x00ff00), {3, 3, 3, 3}}});
    chart.setXLabels({"a", "b", "c", "d"});
    f.paint();
    const Rect& p = chart.plotRect();
    EXPECT_FLOAT_EQ(chart.pointAt(0, 0).x, p.x);
    EXPECT_FLOAT_EQ(chart.pointAt(0, 3).x, p.right());
    EXPECT_FLOAT_EQ(chart.pointAt(0, 0).y, p.y) << "first place on top";
    EXPECT_FLOAT_EQ(chart.pointAt(0, 1).y, p.bottom());
    EXPECT_EQ(chart.axis().ticks, (std::vector<double>{1, 2, 3, 4}));
    // Four grid lines, the baseline, one segment of the first series (the gap breaks the
    // rest) and three of the second.
    EXPECT_EQ(f.count(Kind::Line), 4u + 1u + 1u + 3u);
    EXPECT_NE(f.painter.find(Kind::Text, "You"), nullptr) << "legend";
    EXPECT_NE(f.painter.find(Kind::Text, "Mir"), nullptr);
    EXPECT_EQ(chart.shownXLabels(), (std::vector<size_t>{0, 1, 2, 3}));
}

TEST(LineChart, CrowdedXLabelsAreThinnedSoNoneTouch) {
    ChartFixture f({540, 300});
    LineChart& chart = f.add<LineChart>();
    std::vector<double> v;
    std::vector<std::string> labels;
    for (int i = 0; i < 100; ++i) {
        v.push_back(i % 4 + 1);
        labels.push_back(std::to_string(i + 1));
    }
    chart.setSeries({{"", Color::rgb(0x2060c0), v}});
    chart.setXLabels(labels);
    f.paint();
    const std::vector<size_t>& shown = chart.shownXLabels();
    ASSERT_GT(shown.size(), 2u);
    EXPECT_LT(shown.size(), 100u);
    EXPECT_EQ(shown.front(), 0u);
    float last_right = -1e9f;
    for (const size_t i : shown) {
        const auto* c = f.painter.find(Kind::Text, labels[i]);
        ASSERT_NE(c, nullptr);
        EXPECT_GT(c->rect.x, last_right) << labels[i];
        last_right = c->rect.x +
                     f.font.advance('0', 16, false, false) * static_cast<float>(labels[i].size());
    }
    EXPECT_EQ(f.count(Kind::Fill), 0u) << "too many values for dots, and no legend";
}

TEST(Chart, WithoutDataShowsItsMessageAlone) {
    ChartFixture f;
    LineChart& chart = f.add<LineChart>();
    chart.setEmptyText("No matches yet");
    chart.setSeries({{"You", Color::rgb(0xff0000), {}}});
    f.paint();
    EXPECT_TRUE(chart.empty());
    EXPECT_EQ(f.painter.texts(), (std::vector<std::string>{"No matches yet"}));
    EXPECT_EQ(f.count(Kind::Line), 0u);
    // One value is a dot, not a line.
    chart.setSeries({{"You", Color::rgb(0xff0000), {25000}}});
    f.paint();
    EXPECT_EQ(f.count(Kind::Fill), 2u) << "the dot and the legend swatch";
}

}  // namespace
}  // namespace engine::ui
