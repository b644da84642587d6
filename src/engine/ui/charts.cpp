#include "engine/ui/charts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/painter.hpp"
#include "engine/ui/rich_text.hpp"

namespace engine::ui {

namespace {

Color faded(const Color& c, float alpha) {
    return c.withAlpha(c.a * alpha);
}

}  // namespace

// ---- ValueAxis -----------------------------------------------------------------------

ValueAxis niceAxis(double lo, double hi, int max_ticks, double step) {
    if (hi < lo) std::swap(lo, hi);
    if (hi == lo) {
        const double pad = std::max(std::fabs(lo) * 0.1, 1.0);
        lo -= pad;
        hi += pad;
    }
    max_ticks = std::max(max_ticks, 1);
    const bool forced = step > 0;
    ValueAxis axis;
    if (!forced) {
        const double raw = (hi - lo) / max_ticks;
        double mag = std::pow(10.0, std::floor(std::log10(raw)));
        // The steps 1, 2, 5 of each power of ten in turn, from the smallest that could do.
        static constexpr double kSteps[] = {1, 2, 5};
        size_t k = 0;
        step = mag;
        while (step < raw * (1 - 1e-9)) {
            if (++k == 3) {
                k = 0;
                mag *= 10;
            }
            step = kSteps[k] * mag;
        }
        // The ends rounded outward may hold one step too many: take the next step then.
        while (std::ceil(hi / step - 1e-9) - std::floor(lo / step + 1e-9) > max_ticks) {
            if (++k == 3) {
                k = 0;
                mag *= 10;
            }
            step = kSteps[k] * mag;
        }
    }
    axis.step = step;
    axis.min = std::floor(lo / step + 1e-9) * step;
    axis.max = std::ceil(hi / step - 1e-9) * step;
    if (axis.max <= axis.min) axis.max = axis.min + step;
    const auto count = static_cast<int>(std::lround((axis.max - axis.min) / step));
    for (int i = 0; i <= count; ++i) {
        double t = axis.min + step * i;
        if (std::fabs(t) < step * 1e-9) t = 0;  // no "-0"
        axis.ticks.push_back(t);
    }
    return axis;
}

// ---- Chart ---------------------------------------------------------------------------

Chart::Chart(std::string name) : UiNode(std::move(name)) {}

float Chart::textWidth(const FontMetrics& font, const std::string& text) const {
    return preferredTextSize(parseRichText(text), font, font_size_, std::nullopt).x;
}

float Chart::lineHeight(const FontMetrics& font) const {
    return font.lineHeight(font_size_);
}

std::string Chart::formatValue(double v) const {
    if (format_) return format_(v);
    if (std::fabs(v - std::round(v)) < 1e-9) return std::to_string(std::llround(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

float Chart::yOf(double value) const {
    const double span = axis_.max - axis_.min;
    const auto t = static_cast<float>(span > 0 ? (value - axis_.min) / span : 0);
    return inverted_ ? plot_.y + t * plot_.h : plot_.bottom() - t * plot_.h;
}

// Layout: the legend (if any) on top, the value labels down the left, a line of labels
// under the plot; the axis gets as many round steps as its height has room for.
void Chart::layoutSelf(const LayoutContext& ctx) {
    labels_.clear();
    const Rect& r = rect();
    const FontMetrics& font = *ctx.font;
    const float lh = lineHeight(font);
    const auto range = dataRange();
    empty_ = !range;
    if (empty_) {
        plot_ = r;
        empty_at_ = {r.x + (r.w - textWidth(font, empty_text_)) / 2, r.y + (r.h - lh) / 2};
        return;
    }
    const float header = headerHeight(font, r.w);
    const float top = r.y + header + lh * 0.6f;
    const float bottom = r.bottom() - lh * 1.3f;
    const int max_ticks = std::clamp(static_cast<int>((bottom - top) / (lh * 1.8f)), 1, 6);
    const double lo = fixed_min_.value_or(range->first);
    const double hi = fixed_max_.value_or(range->second);
    axis_ = niceAxis(lo, hi, max_ticks, step_);
    // Fixed ends stay where they were asked to be.
    if (fixed_min_) axis_.min = *fixed_min_;
    if (fixed_max_) axis_.max = *fixed_max_;
    std::erase_if(axis_.ticks, [&](double t) {
        return t < axis_.min - axis_.step * 1e-6 || t > axis_.max + axis_.step * 1e-6;
    });
    float label_w = 0;
    std::vector<std::string> texts;
    for (const double t : axis_.ticks) {
        texts.push_back(formatValue(t));
        label_w = std::max(label_w, textWidth(font, texts.back()));
    }
    const float pad = lh * 0.4f;
    const float left = r.x + label_w + pad;
    const float right = r.right() - lh * 0.6f;  // the last x label's half stays inside
    plot_ = {left, top, std::max(right - left, 1.0f), std::max(bottom - top, 1.0f)};
    for (size_t i = 0; i < texts.size(); ++i)
        addLabel(texts[i], {left - pad - textWidth(font, texts[i]), yOf(axis_.ticks[i]) - lh / 2},
                 ink_);
    layoutMarks(font);
}

// Drawing: grid lines at the ticks, the marks over them, the labels on top.
void Chart::draw(UiPainter& painter, float alpha) const {
    if (empty_) {
        painter.drawText(empty_text_, empty_at_, {font_size_, faded(ink_, alpha)});
        return;
    }
    for (const double t : axis_.ticks) {
        const float y = yOf(t);
        painter.drawLine({plot_.x, y}, {plot_.right(), y}, 1, faded(grid_, alpha));
    }
    drawMarks(painter, alpha);
    for (const Label& l : labels_)
        painter.drawText(l.text, l.at, {font_size_, faded(l.color, alpha)});
}

// ---- BarChart ------------------------------------------------------------------------

BarChart::BarChart(std::string name) : Chart(std::move(name)) {}

std::optional<std::pair<double, double>> BarChart::dataRange() const {
    if (bars_.empty()) return std::nullopt;
    double lo = 0, hi = 0;  // bars stand on zero
    for (const Bar& b : bars_) {
        lo = std::min(lo, b.value);
        hi = std::max(hi, b.value);
    }
    return std::pair{lo, hi};
}

float BarChart::headerHeight(const FontMetrics& font, float) const {
    return lineHeight(font);  // the tallest bar's text
}

void BarChart::layoutMarks(const FontMetrics& font) {
    bar_rects_.clear();
    const Rect& p = plotRect();
    const float lh = lineHeight(font);
    const float slot = p.w / static_cast<float>(bars_.size());
    const float base = yOf(std::clamp(0.0, axis().min, axis().max));
    for (size_t i = 0; i < bars_.size(); ++i) {
        const Bar& b = bars_[i];
        const float centre = p.x + slot * (static_cast<float>(i) + 0.5f);
        const float w = slot * 0.6f;
        const float y = yOf(b.value);
        bar_rects_.push_back({centre - w / 2, std::min(y, base), w, std::fabs(base - y)});
        const std::string over = bar_text_ ? bar_text_(b) : formatValue(b.value);
        addLabel(over, {centre - textWidth(font, over) / 2, std::min(y, base) - lh}, ink_);
        addLabel(b.label, {centre - textWidth(font, b.label) / 2, p.bottom() + lh * 0.2f}, ink_);
    }
}

void BarChart::drawMarks(UiPainter& painter, float alpha) const {
    const Rect& p = plotRect();
    for (size_t i = 0; i < bar_rects_.size(); ++i)
        if (bar_rects_[i].h > 0)
            painter.fillRoundedRect(bar_rects_[i], std::min(4.0f, bar_rects_[i].w / 6),
                                    faded(bars_[i].color, alpha));
    painter.drawLine({p.x, p.bottom()}, {p.right(), p.bottom()}, 1.5f, faded(ink_, alpha));
}

// ---- LineChart -----------------------------------------------------------------------

LineChart::LineChart(std::string name) : Chart(std::move(name)) {}

size_t LineChart::positions() const {
    size_t n = 0;
    for (const Series& s : series_) n = std::max(n, s.values.size());
    return n;
}

std::optional<std::pair<double, double>> LineChart::dataRange() const {
    std::optional<std::pair<double, double>> range;
    for (const Series& s : series_)
        for (const double v : s.values) {
            if (!std::isfinite(v)) continue;
            if (!range) range = std::pair{v, v};
            range->first = std::min(range->first, v);
            range->second = std::max(range->second, v);
        }
    return range;
}

// The legend's items, each a swatch and a name, in rows that wrap to the width.
float LineChart::headerHeight(const FontMetrics& font, float width) const {
    const float lh = lineHeight(font);
    float x = 0;
    int rows = 0;
    for (const Series& s : series_) {
        if (s.name.empty()) continue;
        const float item = lh * 1.2f + textWidth(font, s.name);
        if (rows == 0 || (x > 0 && x + item > width)) {
            ++rows;
            x = 0;
        }
        x += item + lh;
    }
    return static_cast<float>(rows) * lh * 1.2f;
}

float LineChart::xOf(size_t index) const {
    const Rect& p = plotRect();
    const size_t n = positions();
    if (n < 2) return p.x + p.w / 2;
    return p.x + p.w * static_cast<float>(index) / static_cast<float>(n - 1);
}

Vec2 LineChart::pointAt(size_t s, size_t index) const {
    return {xOf(index), yOf(series_.at(s).values.at(index))};
}

void LineChart::layoutMarks(const FontMetrics& font) {
    const Rect& r = rect();
    const Rect& p = plotRect();
    const float lh = lineHeight(font);
    // Legend.
    swatches_.clear();
    float x = r.x, y = r.y;
    bool first = true;
    for (const Series& s : series_) {
        if (s.name.empty()) continue;
        const float item = lh * 1.2f + textWidth(font, s.name);
        if (!first && x > r.x && x + item > r.right()) {
            x = r.x;
            y += lh * 1.2f;
        }
        first = false;
        swatches_.push_back({{x, y + lh * 0.25f, lh * 0.8f, lh * 0.5f}, s.color});
        addLabel(s.name, {x + lh, y}, ink_);
        x += item + lh;
    }
    // The x labels: every k-th, k the smallest step at which neighbours stay apart.
    shown_x_.clear();
    const size_t n = std::min(positions(), x_labels_.size());
    if (n == 0) return;
    float widest = 0;
    for (size_t i = 0; i < n; ++i) widest = std::max(widest, textWidth(font, x_labels_[i]));
    const float spacing = positions() > 1 ? xOf(1) - xOf(0) : p.w;
    size_t k = 1;
    while (spacing * static_cast<float>(k) < widest + lh * 0.5f && k < n) ++k;
    for (size_t i = 0; i < n; i += k) {
        shown_x_.push_back(i);
        addLabel(x_labels_[i], {xOf(i) - textWidth(font, x_labels_[i]) / 2, p.bottom() + lh * 0.2f},
                 ink_);
    }
}

// Drawing: each series as joined segments (gaps where a value is not finite), a dot at
// each value while they are few enough to tell apart, and the legend's swatches.
void LineChart::drawMarks(UiPainter& painter, float alpha) const {
    const Rect& p = plotRect();
    painter.drawLine({p.x, p.bottom()}, {p.right(), p.bottom()}, 1.5f, faded(ink_, alpha));
    const size_t n = positions();
    const bool dots = n > 0 && p.w / static_cast<float>(n) > line_width_ * 4;
    const float dot = line_width_ * 2.5f;
    for (const Series& s : series_) {
        const Color c = faded(s.color, alpha);
        for (size_t i = 0; i < s.values.size(); ++i) {
            if (!std::isfinite(s.values[i])) continue;
            const Vec2 at{xOf(i), yOf(s.values[i])};
            if (i + 1 < s.values.size() && std::isfinite(s.values[i + 1]))
                painter.drawLine(at, {xOf(i + 1), yOf(s.values[i + 1])}, line_width_, c);
            if (dots || s.values.size() == 1)
                painter.fillRoundedRect({at.x - dot / 2, at.y - dot / 2, dot, dot}, dot / 2, c);
        }
    }
    for (const Swatch& sw : swatches_)
        painter.fillRoundedRect(sw.box, sw.box.h / 3, faded(sw.color, alpha));
}

}  // namespace engine::ui
