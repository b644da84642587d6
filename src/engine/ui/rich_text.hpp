#pragma once
// Rich text: the tag reader, the font measurements text is laid out with, and
// the layout itself (word wrapping in a box, best fit, preferred size).
//
// Sections: RichText, FontMetrics, Layout.
//
// Tags: <b>, <i>, <color=name>, <color=#rrggbb>, <color=#rrggbbaa> (the value may be
// quoted), each closed by </b>, </i>, </color>; they nest. A closing tag closes the
// innermost open tag of its own kind. A tag that is unknown, malformed or closes
// nothing is shown as text; one left open runs to the end. "\n" breaks the line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui_rect.hpp"

namespace engine::ui {

// ---- RichText ------------------------------------------------------------------------

/// A stretch of text in one style. A run never holds a line break: breaks are runs of
/// their own with `line_break` set and no text.
struct TextRun {
    std::string text;
    std::optional<Color> color;  // none: the widget's own colour
    bool bold = false;
    bool italic = false;
    bool line_break = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct RichText {
    std::vector<TextRun> runs;
    /// The text without tags, line breaks as "\n".
    std::string plainText() const;
};

/// Never fails: whatever cannot be read as a tag is text.
RichText parseRichText(std::string_view source);

// ---- FontMetrics ---------------------------------------------------------------------

/// How wide glyphs are and how tall lines are, for one font at a whole-pixel size. The
/// windowed shell answers from its font atlas; tests use FixedFontMetrics.
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    /// Horizontal advance of one code point, in pixels.
    virtual float advance(char32_t code_point, int size, bool bold, bool italic) const = 0;
    /// Distance from one line's top to the next line's top, in pixels.
    virtual float lineHeight(int size) const = 0;
};

/// Every glyph advances `advance_per_size` × size (bold adds `bold_extra_per_size` × size);
/// lines are `line_per_size` × size tall.
class FixedFontMetrics final : public FontMetrics {
  public:
    explicit FixedFontMetrics(float advance_per_size = 0.5f, float line_per_size = 1.0f,
                              float bold_extra_per_size = 0.1f)
        : advance_(advance_per_size), line_(line_per_size), bold_extra_(bold_extra_per_size) {}
    float advance(char32_t code_point, int size, bool bold, bool italic) const override;
    float lineHeight(int size) const override { return line_ * static_cast<float>(size); }

  private:
    float advance_;
    float line_;
    float bold_extra_;
};

// ---- Layout --------------------------------------------------------------------------

enum class TextAlign : int32_t { Left = 0, Center = 1, Right = 2 };
enum class TextVerticalAlign : int32_t { Top = 0, Middle = 1, Bottom = 2 };

/// A run placed on a line; `x` is from the text box's left edge.
struct PlacedRun {
    std::string text;
    std::optional<Color> color;
    bool bold = false;
    bool italic = false;
    float x = 0;
    float width = 0;
};

struct TextLine {
    std::vector<PlacedRun> runs;
    float y = 0;  // top of the line, from the text block's top
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    int size = 0;
    float width = 0;   // widest line
    float height = 0;  // lines × line height
};

/// Lays `text` out at `size`. With `wrap_width` lines break between words to stay within
/// it; a word wider than the whole width breaks between letters. Line x positions are
/// aligned within `wrap_width` (or within the widest line when there is none).
TextLayout layoutText(const RichText& text, const FontMetrics& font, int size,
                      std::optional<float> wrap_width, TextAlign align = TextAlign::Left);

/// The largest size in [min_size, max_size] whose layout fits `box` (wrapped to its width
/// when `wrap` is set); `min_size` when none does. A min above the max counts as the max.
int bestFitSize(const RichText& text, const FontMetrics& font, int min_size, int max_size, Vec2 box,
                bool wrap);

/// The size the text asks for: unwrapped, or wrapped to `wrap_width` when given.
Vec2 preferredTextSize(const RichText& text, const FontMetrics& font, int size,
                       std::optional<float> wrap_width);

}  // namespace engine::ui
