/*
 * Implements how the widgets measure themselves, react to the pointer and paint. Setters and
 * pointer events change plain members; layout turns some of them into rectangles and placed text,
 * and the const draw methods read the result, multiplying the alpha they are given into each
 * colour. Text and scroll changes therefore need a layout pass before they show, while colours and
 * button states are picked up at the next draw. Toggle and Slider route value changes through one
 * setter each, which stores the value before it runs the handlers.
 */
#include "engine/ui/widgets.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/ui/painter.hpp"

namespace engine::ui {

namespace {

Color faded(const Color& c, float alpha) {
    return c.withAlpha(c.a * alpha);
}

// The share of a line's spare width that goes to its left: none, half or all of it.
float alignShare(TextAlign a) {
    return a == TextAlign::Center ? 0.5f : a == TextAlign::Right ? 1.0f : 0.0f;
}

}  // namespace

// ---- Text ----------------------------------------------------------------------------

Text::Text(std::string name, std::string text) : UiNode(std::move(name)) {
    setText(std::move(text));
}

void Text::setText(std::string text) {
    text_ = std::move(text);
    // The parsed form is cached here, so text_ and rich_ must change together; measuring and
    // layout read only rich_.
    rich_ = parseRichText(text_);
}

void Text::setBestFit(int min_size, int max_size) {
    if (min_size > max_size) {
        debugLog("Text ", name(), ": best fit from ", min_size, " to ", max_size,
                 " runs backwards, using ", max_size, " alone");
        min_size = max_size;
    }
    best_fit_ = BestFit{min_size, max_size};
}

void Text::setStyle(bool bold, bool italic) {
    bold_ = bold;
    italic_ = italic;
}

const FontMetrics& Text::fontFor(const LayoutContext& ctx) const {
    return font_ ? *font_ : *ctx.font;
}

RichText Text::styled() const {
    // Works on a copy, so switching the whole-text style off again brings back what the tags alone
    // asked for.
    if (!bold_ && !italic_) return rich_;
    RichText out = rich_;
    for (TextRun& r : out.runs) {
        r.bold = r.bold || bold_;
        r.italic = r.italic || italic_;
    }
    return out;
}

// Layout: the box is the rectangle; wrapping uses its width, best fit its size.
Vec2 Text::preferredSize(const LayoutContext& ctx, std::optional<float> width) {
    // Measures at the set font size even when best fit is on, since best fit needs a finished box
    // to fit into.
    return preferredTextSize(styled(), fontFor(ctx), font_size_, wrap_ ? width : std::nullopt);
}

void Text::layoutSelf(const LayoutContext& ctx) {
    const RichText text = styled();
    const FontMetrics& font = fontFor(ctx);
    const Rect& r = rect();
    int size = font_size_;
    if (best_fit_)
        size = bestFitSize(text, font, best_fit_->min_size, best_fit_->max_size, {r.w, r.h}, wrap_);
    // draw() and shownSize() read this stored result, so a new text, font, size or wrap setting
    // has no visible effect until the next layout.
    laid_out_ = layoutText(text, font, size, wrap_ ? std::optional<float>(r.w) : std::nullopt);
}

// Hit test: a text is no raycast target unless asked, so a label never hides its button.

// Drawing: each run at its line's top-left, the block aligned in the box.
void Text::draw(UiPainter& painter, float alpha) const {
    const Rect& r = rect();
    const float share = alignShare(align_);
    // Negative when the text is taller than the box: Middle then overflows equally above and
    // below, Bottom only above. A 40 pixel block in a 100 pixel box leaves 60, so Middle starts 30
    // down.
    const float spare_h = r.h - laid_out_.height;
    const float top = r.y + (valign_ == TextVerticalAlign::Middle   ? spare_h / 2
                             : valign_ == TextVerticalAlign::Bottom ? spare_h
                                                                    : 0.0f);
    for (const TextLine& line : laid_out_.lines) {
        const float shift = (r.w - line.width) * share;
        for (const PlacedRun& run : line.runs) {
            // A colour set by a tag wins over the widget's own; the alpha passed in fades either
            // one.
            const TextPaint paint{laid_out_.size, faded(run.color.value_or(color_), alpha),
                                  run.bold, run.italic};
            painter.drawText(run.text, {r.x + shift + run.x, top + line.y}, paint);
        }
    }
}

// ---- Image ---------------------------------------------------------------------------

Image::Image(std::string name, std::string picture)
    : UiNode(std::move(name)), picture_(std::move(picture)) {
    setRaycastTarget(true);
}

void Image::draw(UiPainter& painter, float alpha) const {
    if (picture_.empty())
        painter.fillRoundedRect(rect(), radius_, faded(tint_, alpha));
    else
        painter.drawImage(picture_, rect(), faded(tint_, alpha), quarter_turns_);
}

// ---- Button --------------------------------------------------------------------------

Button::Button(std::string name) : UiNode(std::move(name)) {
    setRaycastTarget(true);
}

// Behaviour: hovered and pressed follow the pointer; a click activates.
void Button::click(int64_t frame) {
    if (!interactableInHierarchy()) return;
    // Recorded before the handlers run, so a handler that asks activatedOn(frame) already gets
    // true.
    activated_frame_ = frame;
    on_click_.invoke();
}

void Button::pointerEnter(const PointerEvent& e) {
    hovered_ = true;
    UiNode::pointerEnter(e);
}

void Button::pointerLeave(const PointerEvent& e) {
    hovered_ = false;
    UiNode::pointerLeave(e);
}

void Button::pointerPress(const PointerEvent& e) {
    pressed_ = true;
    UiNode::pointerPress(e);
}

void Button::pointerRelease(const PointerEvent& e) {
    pressed_ = false;
    UiNode::pointerRelease(e);
}

void Button::pointerCancel(const PointerEvent& /*e*/) {
    // Ends the press without running a click and leaves hovered_ alone, as that follows enter and
    // leave.
    pressed_ = false;
}

Color Button::stateColor() const {
    // The order is the priority: disabled hides a press, and a press hides hovering.
    if (!interactableInHierarchy()) return colors_.disabled;
    if (pressed_) return colors_.pressed;
    if (hovered_) return colors_.hovered;
    return colors_.normal;
}

// Drawing: the face, or a plain panel, in the state's colour.
void Button::draw(UiPainter& painter, float alpha) const {
    const Color c = faded(stateColor(), alpha);
    if (picture_.empty())
        painter.fillRoundedRect(rect(), radius_, c);
    else
        painter.drawImage(picture_, rect(), c);
}

// ---- Toggle --------------------------------------------------------------------------

Toggle::Toggle(std::string name, bool on) : Button(std::move(name)), on_(on) {}

void Toggle::setIsOn(bool on, ValueNotify notify) {
    const bool changed = on != on_;
    // Stored before notifying, so handlers that call isOn() see the new state; `changed` has to be
    // worked out before this.
    on_ = on;
    if (notify == ValueNotify::Always || (notify == ValueNotify::IfChanged && changed))
        on_change_.invoke(on_);
}

void Toggle::pointerClick(const PointerEvent& e) {
    if (!interactableInHierarchy()) return;
    // Flips first, so the value handlers run before the click handlers, and the latter already see
    // the new state.
    setIsOn(!on_);
    Button::click(e.frame);
}

void Toggle::draw(UiPainter& painter, float alpha) const {
    Button::draw(painter, alpha);
    if (!on_) return;
    const Rect& r = rect();
    // A quarter of the shorter side keeps the border even: a 40 by 20 toggle gets an inset of 5
    // and a 30 by 10 mark.
    const float inset = std::min(r.w, r.h) * 0.25f;
    painter.fillRoundedRect({r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset}, 2,
                            faded(check_color, alpha));
}

// ---- Slider --------------------------------------------------------------------------

Slider::Slider(std::string name, float min, float max, float value)
    : UiNode(std::move(name)), min_(min), max_(std::max(min, max)), value_(min) {
    setRaycastTarget(true);
    // Goes through constrain() rather than setValue(), as there can be no handlers to tell yet.
    value_ = constrain(value);
}

float Slider::constrain(float v) const {
    // NaN passes through std::clamp unchanged, so it is replaced by the minimum first.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    // Rounding can step past a fractional limit, hence the second clamp with limits rounded
    // inward. In 0.5 to 3.5, the value 3.5 rounds to 4 and comes back to 3.
    if (whole_)
        v = std::clamp(std::round(v), std::ceil(min_), std::max(std::ceil(min_), std::floor(max_)));
    return v;
}

void Slider::setRange(float min, float max, ValueNotify notify) {
    if (max < min) {
        debugLog("Slider ", name(), ": range ", min, " to ", max, " runs backwards, using ", min);
        max = min;
    }
    min_ = min;
    max_ = max;
    // Sends the current value through the new limits; under IfChanged, handlers run only if that
    // moved it.
    setValue(value_, notify);
}

void Slider::setWholeNumbers(bool whole, ValueNotify notify) {
    whole_ = whole;
    setValue(value_, notify);
}

void Slider::setValue(float value, ValueNotify notify) {
    const float v = constrain(value);
    const bool changed = v != value_;
    value_ = v;
    if (notify == ValueNotify::Always || (notify == ValueNotify::IfChanged && changed))
        on_change_.invoke(value_);
}

// Behaviour: the press and every drag step set the value under the pointer.
void Slider::drag(const PointerEvent& e) {
    if (!interactableInHierarchy()) return;
    const Rect& r = rect();
    // A slider with no width reads as its minimum instead of dividing by zero. At x 100 and 200
    // wide, a pointer at 150 gives 0.25, which is 2.5 in a range of 0 to 10.
    const float t = r.w > 0 ? std::clamp((e.position.x - r.x) / r.w, 0.0f, 1.0f) : 0.0f;
    setValue(min_ + t * (max_ - min_));
}

// Drawing: track, the filled part up to the value, the handle.
void Slider::draw(UiPainter& painter, float alpha) const {
    const Rect& r = rect();
    // An empty range would divide by zero, so it draws as unfilled.
    const float t = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
    const float track_h = r.h / 3;
    const Rect track{r.x, r.y + (r.h - track_h) / 2, r.w, track_h};
    painter.fillRoundedRect(track, track_h / 2, faded(track_color, alpha));
    painter.fillRoundedRect({track.x, track.y, track.w * t, track.h}, track_h / 2,
                            faded(fill_color, alpha));
    const float handle = r.h;
    // The radius is half the side, so the handle is a circle. It is centred on the value and
    // sticks out by half its width at either end.
    painter.fillRoundedRect({r.x + r.w * t - handle / 2, r.y, handle, handle}, handle / 2,
                            faded(interactableInHierarchy() ? handle_color : track_color, alpha));
}

// ---- FadingGroup ---------------------------------------------------------------------

FadingGroup::FadingGroup(std::string name) : UiNode(std::move(name)) {}

void FadingGroup::setAlpha(float alpha) {
    // NaN would survive the clamp, so it counts as fully faded.
    alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

// ---- ScrollView ----------------------------------------------------------------------

ScrollView::ScrollView(std::string name) : UiNode(std::move(name)) {
    setClipsChildren(true);
    // The viewport takes presses between its widgets, so the whole of it drags.
    setRaycastTarget(true);
    UiNode& content = add<UiNode>("Content");
    // Anchored along the viewport's top edge with a top pivot: a zero size delta in x means full
    // width, and a positive anchored y moves the content up by that many pixels.
    content.setAnchors({0, 1}, {1, 1});
    content.setPivot({0.5f, 1});
    content.setSizeDelta({0, 0});
    content_ = &content;
}

float ScrollView::maxScrollOffset() const {
    // Content of 500 in a viewport of 200 can move 300; shorter content gives 0 and stays put.
    return std::max(0.0f, content_->rect().h - rect().h);
}

void ScrollView::setScrollOffset(float offset) {
    // Only stores the offset; layoutChildren() moves the content.
    offset_ = std::isnan(offset) ? 0.0f : std::clamp(offset, 0.0f, maxScrollOffset());
}

// Layout: the content hangs from the viewport's top, moved up by the offset; the
// offset is clamped again once the content's height is known.
void ScrollView::layoutChildren(const LayoutContext& ctx) {
    content_->setAnchoredPosition({content_->placement().anchored_position.x, offset_});
    UiNode::layoutChildren(ctx);
    // The first pass may have changed the content's height. If it shrinks from 500 to 400 in a
    // viewport of 200, an offset of 300 drops to 200 and a second pass places the children again.
    const float clamped = std::clamp(offset_, 0.0f, maxScrollOffset());
    if (clamped != offset_) {
        offset_ = clamped;
        content_->setAnchoredPosition({content_->placement().anchored_position.x, offset_});
        UiNode::layoutChildren(ctx);
    }
}

// Behaviour: content follows the pointer; the wheel moves a step per notch.
void ScrollView::drag(const PointerEvent& e) {
    // Screen y grows downward, so dragging down lowers the offset and brings the content down with
    // the pointer.
    setScrollOffset(offset_ - e.delta.y);
}

void ScrollView::wheel(float steps) {
    // Positive steps move towards the top: from 100, one step of the default 40 gives 60.
    setScrollOffset(offset_ - steps * wheel_step_);
}

}  // namespace engine::ui
