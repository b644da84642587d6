#pragma once
// Charts as UI widgets, drawn with the painter's rectangles, lines and texts: a bar
// chart (one bar per category with its value over it) and a line chart (series over
// shared x positions, with a legend). Both lay their value axis out at round steps,
// label it on the left, and keep every label at the size they are given, so a phone
// screen thins the labels out rather than shrinking them.
//
// Sections: ValueAxis, Chart (what both share), BarChart, LineChart.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ui_node.hpp"

namespace engine::ui {

// ---- ValueAxis -----------------------------------------------------------------------

/// A value range widened to round ends, with its ticks from `min` to `max`.
struct ValueAxis {
    double min = 0;
    double max = 1;
    double step = 1;
    std::vector<double> ticks;
};

/// The range [lo, hi] widened to steps of 1, 2 or 5 times a power of ten, with at most
/// `max_ticks` + 1 ticks. A range of one value is widened around it; `step` > 0 forces
/// the step.
ValueAxis niceAxis(double lo, double hi, int max_ticks, double step = 0);

// ---- Chart ---------------------------------------------------------------------------

class Chart : public UiNode {
  public:
    explicit Chart(std::string name);

    /// Labels' size in pixels; the plot gives them the room they need.
    void setFontSize(int size) { font_size_ = size; }
    int fontSize() const { return font_size_; }
    void setInkColor(const Color& c) { ink_ = c; }
    void setGridColor(const Color& c) { grid_ = c; }
    /// Fixes the value axis's ends (each one or both); otherwise they follow the data.
    void setValueRange(std::optional<double> min, std::optional<double> max) {
        fixed_min_ = min;
        fixed_max_ = max;
    }
    /// A fixed tick step (1 for placements); 0 picks a round one.
    void setValueStep(double step) { step_ = step; }
    /// Larger values drawn lower (a placement of 1 on top).
    void setInverted(bool inverted) { inverted_ = inverted; }
    /// How a value axis label reads; by default the value with up to two decimals.
    void setValueFormat(std::function<std::string(double)> format) { format_ = std::move(format); }
    /// Shown in the middle instead of a chart while there is nothing to draw.
    void setEmptyText(std::string text) { empty_text_ = std::move(text); }

    /// Where the bars or lines go, from the last layout.
    const Rect& plotRect() const { return plot_; }
    const ValueAxis& axis() const { return axis_; }
    /// The screen y of a value on the axis of the last layout.
    float yOf(double value) const;
    /// The value axis labels as drawn: text and top-left corner.
    struct Label {
        std::string text;
        Vec2 at;
        Color color;
    };
    const std::vector<Label>& labels() const { return labels_; }
    bool empty() const { return empty_; }

    void draw(UiPainter& painter, float alpha) const override;

  protected:
    /// The data's range, none when there is nothing to draw.
    virtual std::optional<std::pair<double, double>> dataRange() const = 0;
    /// Room the subclass needs above the plot (a legend) for a plot `width` wide.
    virtual float headerHeight(const FontMetrics&, float /*width*/) const { return 0; }
    /// Places the subclass's marks and labels once the plot and the axis are known.
    virtual void layoutMarks(const FontMetrics& font) = 0;
    virtual void drawMarks(UiPainter& painter, float alpha) const = 0;
    void layoutSelf(const LayoutContext& ctx) override;

    float textWidth(const FontMetrics& font, const std::string& text) const;
    float lineHeight(const FontMetrics& font) const;
    std::string formatValue(double v) const;
    void addLabel(std::string text, Vec2 at, const Color& color) {
        labels_.push_back({std::move(text), at, color});
    }

    Color ink_ = Color::rgb(0x303030);
    Color grid_ = Color::rgb(0x303030).withAlpha(0.18f);
    int font_size_ = 14;

  private:
    std::optional<double> fixed_min_, fixed_max_;
    double step_ = 0;
    bool inverted_ = false;
    std::function<std::string(double)> format_;
    std::string empty_text_ = "No data yet";
    Rect plot_;
    ValueAxis axis_;
    std::vector<Label> labels_;
    bool empty_ = true;
    Vec2 empty_at_;
};

// ---- BarChart ------------------------------------------------------------------------

class BarChart final : public Chart {
  public:
    explicit BarChart(std::string name);

    struct Bar {
        std::string label;  // under the bar
        double value = 0;
        Color color = Color::rgb(0x4a90d9);
    };
    void setBars(std::vector<Bar> bars) { bars_ = std::move(bars); }
    const std::vector<Bar>& bars() const { return bars_; }
    /// The text over each bar; by default the value formatted as the axis is.
    void setBarText(std::function<std::string(const Bar&)> text) { bar_text_ = std::move(text); }
    /// Each bar's rectangle from the last layout (zero height for a zero value).
    const std::vector<Rect>& barRects() const { return bar_rects_; }

  protected:
    std::optional<std::pair<double, double>> dataRange() const override;
    float headerHeight(const FontMetrics& font, float width) const override;
    void layoutMarks(const FontMetrics& font) override;
    void drawMarks(UiPainter& painter, float alpha) const override;

  private:
    std::vector<Bar> bars_;
    std::function<std::string(const Bar&)> bar_text_;
    std::vector<Rect> bar_rects_;
};

// ---- LineChart -----------------------------------------------------------------------

class LineChart final : public Chart {
  public:
    explicit LineChart(std::string name);

    struct Series {
        std::string name;  // in the legend; no legend when every name is empty
        Color color = Color::rgb(0x4a90d9);
        std::vector<double> values;  // one per x position, from the left
    };
    void setSeries(std::vector<Series> series) { series_ = std::move(series); }
    const std::vector<Series>& series() const { return series_; }
    /// A label per x position; labels that would touch their neighbour are left out.
    void setXLabels(std::vector<std::string> labels) { x_labels_ = std::move(labels); }
    void setLineWidth(float width) { line_width_ = width; }
    /// The screen point of value `index` of series `s`, from the last layout.
    Vec2 pointAt(size_t s, size_t index) const;
    /// The x labels drawn, by position (the ones left out are absent).
    const std::vector<size_t>& shownXLabels() const { return shown_x_; }

  protected:
    std::optional<std::pair<double, double>> dataRange() const override;
    float headerHeight(const FontMetrics& font, float width) const override;
    void layoutMarks(const FontMetrics& font) override;
    void drawMarks(UiPainter& painter, float alpha) const override;

  private:
    size_t positions() const;
    float xOf(size_t index) const;

    std::vector<Series> series_;
    std::vector<std::string> x_labels_;
    float line_width_ = 2;
    std::vector<size_t> shown_x_;
    struct Swatch {
        Rect box;
        Color color;
    };
    std::vector<Swatch> swatches_;
};

}  // namespace engine::ui
