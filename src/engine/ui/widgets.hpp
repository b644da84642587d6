#pragma once
// The widgets: Text, Image, Button, Toggle, Slider, FadingGroup, ScrollView.
// Each is a UiNode and follows its recipe (ui_node.hpp): layout, hit test,
// behaviour, then drawing. A rectangle that takes its content's size is any
// node with UiNode::setContentSizeFit.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/ui/handler_list.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/ui_node.hpp"

namespace engine::ui {

/// Whether setting a value runs the change handlers.
enum class ValueNotify : int32_t {
    IfChanged = 0,  // as a user's change would
    Always = 1,     // even when the value stays the same
    Never = 2,
};

// ---- Text ----------------------------------------------------------------------------

class Text : public UiNode {
  public:
    explicit Text(std::string name, std::string text = {});

    /// The source, tags included.
    const std::string& text() const { return text_; }
    void setText(std::string text);
    /// The text as read: tags gone, line breaks as "\n".
    std::string plainText() const { return rich_.plainText(); }
    const RichText& richText() const { return rich_; }

    int fontSize() const { return font_size_; }
    void setFontSize(int size) { font_size_ = size; }
    /// Tries sizes from `max_size` down to `min_size` and keeps the largest that fits.
    void setBestFit(int min_size, int max_size);
    void clearBestFit() { best_fit_.reset(); }
    /// The size of the last layout (the best fit, or the font size).
    int shownSize() const { return laid_out_.size; }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    /// The whole text bold or italic, on top of the tags.
    void setStyle(bool bold, bool italic);
    void setAlignment(TextAlign h, TextVerticalAlign v) {
        align_ = h;
        valign_ = v;
    }
    /// Lines break between words to stay within the width (the default); else one line
    /// per line break, overflowing.
    void setWrap(bool wrap) { wrap_ = wrap; }
    /// Null: the canvas's font. The font must outlive the text.
    void setFont(const FontMetrics* font) { font_ = font; }
    /// The last layout, in the text box's coordinates.
    const TextLayout& textLayout() const { return laid_out_; }

    Vec2 preferredSize(const LayoutContext& ctx, std::optional<float> width) override;
    void draw(UiPainter& painter, float alpha) const override;

  protected:
    void layoutSelf(const LayoutContext& ctx) override;

  private:
    const FontMetrics& fontFor(const LayoutContext& ctx) const;
    RichText styled() const;

    std::string text_;
    RichText rich_;
    int font_size_ = 14;
    struct BestFit {
        int min_size;
        int max_size;
    };
    std::optional<BestFit> best_fit_;
    Color color_{0, 0, 0, 1};
    bool bold_ = false;
    bool italic_ = false;
    TextAlign align_ = TextAlign::Left;
    TextVerticalAlign valign_ = TextVerticalAlign::Top;
    bool wrap_ = true;
    const FontMetrics* font_ = nullptr;
    TextLayout laid_out_;
};

// ---- Image ---------------------------------------------------------------------------

/// A picture by resource name, multiplied by a tint; with no picture, a plain panel of
/// the tint's colour.
class Image : public UiNode {
  public:
    explicit Image(std::string name, std::string picture = {});

    const std::string& picture() const { return picture_; }
    void setPicture(std::string picture) { picture_ = std::move(picture); }
    const Color& tint() const { return tint_; }
    void setTint(const Color& tint) { tint_ = tint; }
    /// Corner radius in pixels, for the plain panel.
    void setCornerRadius(float radius) { radius_ = radius; }
    /// Quarter turns counter-clockwise of the picture inside the rectangle (0 .. 3).
    int quarterTurns() const { return quarter_turns_; }
    void setQuarterTurns(int turns) { quarter_turns_ = ((turns % 4) + 4) % 4; }

    void draw(UiPainter& painter, float alpha) const override;

  private:
    std::string picture_;
    Color tint_;
    float radius_ = 0;
    int quarter_turns_ = 0;
};

// ---- Button --------------------------------------------------------------------------

class Button : public UiNode {
  public:
    explicit Button(std::string name);

    /// Click handlers, run in the order they were added.
    HandlerList<>& onClick() { return on_click_; }
    /// As a pointer click does: when interactable in its hierarchy, records `frame` as the
    /// activation frame and runs the handlers; otherwise nothing.
    void click(int64_t frame);
    bool hovered() const { return hovered_; }
    /// Held down by the pointer that pressed it.
    bool isPressed() const { return pressed_; }
    /// The frame of the last activation; -1 before the first.
    int64_t activatedFrame() const { return activated_frame_; }
    bool activatedOn(int64_t frame) const { return activated_frame_ == frame; }

    /// The face picture (empty: a plain rounded panel) and the colours of each state.
    void setPicture(std::string picture) { picture_ = std::move(picture); }
    const std::string& picture() const { return picture_; }
    struct Colors {
        Color normal = Color::rgb(0xffffff);
        Color hovered = Color::rgb(0xf0f0f0);
        Color pressed = Color::rgb(0xc8c8c8);
        Color disabled = Color::rgb(0xc8c8c8).withAlpha(0.5f);
    };
    void setColors(const Colors& colors) { colors_ = colors; }
    void setCornerRadius(float radius) { radius_ = radius; }
    /// The colour for the state it is in now.
    Color stateColor() const;

    bool handlesPointer() const override { return true; }
    void pointerEnter(const PointerEvent& e) override;
    void pointerLeave(const PointerEvent& e) override;
    void pointerPress(const PointerEvent& e) override;
    void pointerRelease(const PointerEvent& e) override;
    void pointerCancel(const PointerEvent& e) override;
    void pointerClick(const PointerEvent& e) override { click(e.frame); }
    void draw(UiPainter& painter, float alpha) const override;

  private:
    HandlerList<> on_click_;
    bool hovered_ = false;
    bool pressed_ = false;
    int64_t activated_frame_ = -1;
    std::string picture_;
    Colors colors_;
    float radius_ = 6;
};

// ---- Toggle --------------------------------------------------------------------------

class Toggle : public Button {
  public:
    explicit Toggle(std::string name, bool on = false);

    bool isOn() const { return on_; }
    void setIsOn(bool on, ValueNotify notify = ValueNotify::IfChanged);
    /// Run with the new state.
    HandlerList<bool>& onValueChanged() { return on_change_; }

    void pointerClick(const PointerEvent& e) override;
    void draw(UiPainter& painter, float alpha) const override;

    Color check_color = Color::rgb(0x303030);

  private:
    bool on_;
    HandlerList<bool> on_change_;
};

// ---- Slider --------------------------------------------------------------------------

/// A horizontal slider: pressing or dragging sets the value from the pointer's place
/// along it, minimum at the left.
class Slider : public UiNode {
  public:
    explicit Slider(std::string name, float min = 0, float max = 1, float value = 0);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    /// A max below the min is taken as the min. The value is clamped into the new range.
    void setRange(float min, float max, ValueNotify notify = ValueNotify::IfChanged);
    /// Values are rounded to whole numbers.
    void setWholeNumbers(bool whole, ValueNotify notify = ValueNotify::IfChanged);
    float value() const { return value_; }
    /// Clamped to the range (and rounded when whole numbers are set).
    void setValue(float value, ValueNotify notify = ValueNotify::IfChanged);
    /// Run with the new value.
    HandlerList<float>& onValueChanged() { return on_change_; }

    bool handlesPointer() const override { return true; }
    bool handlesDrag() const override { return true; }
    void drag(const PointerEvent& e) override;
    void draw(UiPainter& painter, float alpha) const override;

    Color track_color = Color::rgb(0xb0b0b0);
    Color fill_color = Color::rgb(0x4a90d9);
    Color handle_color = Color::rgb(0xffffff);

  private:
    float constrain(float v) const;

    float min_;
    float max_;
    float value_;
    bool whole_ = false;
    HandlerList<float> on_change_;
};

// ---- FadingGroup ---------------------------------------------------------------------

/// Fades its subtree and switches its input: not interactable leaves its widgets inert
/// (still covering what lies below); not blocking raycasts lets the pointer through.
class FadingGroup : public UiNode {
  public:
    explicit FadingGroup(std::string name);

    float alpha() const { return alpha_; }
    /// Clamped to 0..1; at 0 the subtree is not drawn (it may still take the pointer).
    void setAlpha(float alpha);
    bool blocksRaycasts() const { return blocks_raycasts_; }
    void setBlocksRaycasts(bool blocks) { blocks_raycasts_ = blocks; }

    bool subtreeTakesRaycasts() const override { return blocks_raycasts_; }
    float groupAlpha() const override { return alpha_; }

  private:
    float alpha_ = 1;
    bool blocks_raycasts_ = true;
};

// ---- ScrollView ----------------------------------------------------------------------

/// A vertical viewport onto `content()`, which spans the viewport's width from its top and
/// may be taller. Dragging (touch or mouse) and the wheel move it, clamped so the content
/// never leaves a gap at the top or, when it is taller, at the bottom.
class ScrollView : public UiNode {
  public:
    explicit ScrollView(std::string name);

    /// Put the scrolled widgets here. Its height is its size delta's y, or its children's
    /// extent with setContentSizeFit(..., PreferredSize).
    UiNode& content() { return *content_; }
    /// Pixels the content is moved up, 0 at the top.
    float scrollOffset() const { return offset_; }
    /// Clamped with the heights of the last layout.
    void setScrollOffset(float offset);
    float contentHeight() const { return content_->rect().h; }
    float viewportHeight() const { return rect().h; }
    float maxScrollOffset() const;
    /// Pixels per wheel step.
    void setWheelStep(float pixels) { wheel_step_ = pixels; }

    bool handlesDrag() const override { return true; }
    bool handlesWheel() const override { return true; }
    void drag(const PointerEvent& e) override;
    void wheel(float steps) override;

  protected:
    void layoutChildren(const LayoutContext& ctx) override;

  private:
    UiNode* content_;
    float offset_ = 0;
    float wheel_step_ = 40;
};

}  // namespace engine::ui
