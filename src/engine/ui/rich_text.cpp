#include "engine/ui/rich_text.hpp"

#include <algorithm>
#include <cctype>

namespace engine::ui {

// ---- RichText ------------------------------------------------------------------------

std::string RichText::plainText() const {
    std::string out;
    for (const TextRun& r : runs) out += r.line_break ? std::string("\n") : r.text;
    return out;
}

namespace {

struct Style {
    int bold = 0;  // open <b> tags
    int italic = 0;
    std::vector<Color> colors;  // innermost last
};

bool startsWithIgnoreCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

bool equalsIgnoreCase(std::string_view s, std::string_view lower) {
    return s.size() == lower.size() && startsWithIgnoreCase(s, lower);
}

/// Reads the value of <color=...>; quotes around it are allowed.
bool readColorValue(std::string_view value, Color& out) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') return parseHexColor(value, out);
    return namedColor(value, out);
}

/// Applies the tag `body` (between '<' and '>') to `style`; false when it is no tag of
/// ours or closes nothing, and then it is text.
bool applyTag(std::string_view body, Style& style) {
    if (equalsIgnoreCase(body, "b")) {
        ++style.bold;
        return true;
    }
    if (equalsIgnoreCase(body, "i")) {
        ++style.italic;
        return true;
    }
    if (equalsIgnoreCase(body, "/b")) {
        if (style.bold == 0) return false;
        --style.bold;
        return true;
    }
    if (equalsIgnoreCase(body, "/i")) {
        if (style.italic == 0) return false;
        --style.italic;
        return true;
    }
    if (equalsIgnoreCase(body, "/color")) {
        if (style.colors.empty()) return false;
        style.colors.pop_back();
        return true;
    }
    if (startsWithIgnoreCase(body, "color=")) {
        Color c;
        if (!readColorValue(body.substr(6), c)) return false;
        style.colors.push_back(c);
        return true;
    }
    return false;
}

class RunBuilder {
  public:
    explicit RunBuilder(RichText& out) : out_(out) {}
    void text(std::string_view piece, const Style& style) {
        if (piece.empty()) return;
        TextRun run;
        run.bold = style.bold > 0;
        run.italic = style.italic > 0;
        if (!style.colors.empty()) run.color = style.colors.back();
        // Tags that change nothing (<b></b>, or reopening a style) leave one run.
        if (!out_.runs.empty()) {
            TextRun& last = out_.runs.back();
            if (!last.line_break && last.bold == run.bold && last.italic == run.italic &&
                last.color == run.color) {
                last.text += piece;
                return;
            }
        }
        run.text = std::string(piece);
        out_.runs.push_back(std::move(run));
    }
    void lineBreak() {
        TextRun run;
        run.line_break = true;
        out_.runs.push_back(std::move(run));
    }

  private:
    RichText& out_;
};

}  // namespace

RichText parseRichText(std::string_view source) {
    RichText out;
    RunBuilder builder(out);
    Style style;
    size_t plain_start = 0;  // start of text not yet handed to the builder
    size_t i = 0;
    const auto flush = [&](size_t end) {
        builder.text(source.substr(plain_start, end - plain_start), style);
    };
    while (i < source.size()) {
        const char c = source[i];
        if (c == '\n') {
            flush(i);
            builder.lineBreak();
            plain_start = ++i;
            continue;
        }
        if (c == '<') {
            const size_t close = source.find('>', i + 1);
            const size_t next_open = source.find('<', i + 1);
            if (close != std::string_view::npos &&
                (next_open == std::string_view::npos || next_open > close)) {
                const std::string_view body = source.substr(i + 1, close - i - 1);
                Style changed = style;
                if (applyTag(body, changed)) {
                    flush(i);
                    style = std::move(changed);
                    plain_start = i = close + 1;
                    continue;
                }
            }
        }
        ++i;
    }
    flush(source.size());
    return out;
}

// ---- FontMetrics ---------------------------------------------------------------------

float FixedFontMetrics::advance(char32_t /*code_point*/, int size, bool bold,
                                bool /*italic*/) const {
    const float s = static_cast<float>(size);
    return advance_ * s + (bold ? bold_extra_ * s : 0.0f);
}

// ---- Layout --------------------------------------------------------------------------

namespace {

struct Glyph {
    size_t run = 0;    // index into RichText::runs
    size_t begin = 0;  // byte span in that run's text
    size_t length = 0;
    float advance = 0;
    bool space = false;
};

/// Decodes one UTF-8 sequence at `i`; a malformed byte counts as one glyph on its own.
char32_t decodeUtf8(std::string_view s, size_t i, size_t& length) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    size_t need = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        length = 1;
        return b0;
    } else if ((b0 & 0xe0) == 0xc0) {
        need = 1;
        cp = b0 & 0x1f;
    } else if ((b0 & 0xf0) == 0xe0) {
        need = 2;
        cp = b0 & 0x0f;
    } else if ((b0 & 0xf8) == 0xf0) {
        need = 3;
        cp = b0 & 0x07;
    } else {
        length = 1;
        return 0xfffd;
    }
    if (i + need >= s.size()) {
        length = 1;
        return 0xfffd;
    }
    for (size_t k = 1; k <= need; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) {
            length = 1;
            return 0xfffd;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3f);
    }
    length = need + 1;
    return cp;
}

void emitLine(const RichText& text, const std::vector<Glyph>& glyphs, size_t begin, size_t end,
              float y, TextLayout& out) {
    TextLine line;
    line.y = y;
    float x = 0;
    for (size_t g = begin; g < end; ++g) {
        const Glyph& glyph = glyphs[g];
        const TextRun& run = text.runs[glyph.run];
        if (line.runs.empty() || g == begin || glyphs[g - 1].run != glyph.run) {
            PlacedRun placed;
            placed.color = run.color;
            placed.bold = run.bold;
            placed.italic = run.italic;
            placed.x = x;
            line.runs.push_back(std::move(placed));
        }
        PlacedRun& placed = line.runs.back();
        placed.text.append(run.text, glyph.begin, glyph.length);
        placed.width += glyph.advance;
        x += glyph.advance;
    }
    line.width = x;
    out.width = std::max(out.width, x);
    out.lines.push_back(std::move(line));
}

/// Breaks one paragraph (no line breaks inside) into lines.
void layoutParagraph(const RichText& text, const std::vector<Glyph>& glyphs,
                     std::optional<float> wrap_width, float line_height, TextLayout& out) {
    const size_t n = glyphs.size();
    size_t start = 0;
    do {
        float width = 0;
        size_t end = n;
        size_t next = n;
        std::optional<size_t> last_space;
        for (size_t i = start; i < n; ++i) {
            const Glyph& g = glyphs[i];
            // A small tolerance keeps a line that fits exactly from breaking on rounding.
            if (wrap_width && i > start && width + g.advance > *wrap_width + 1e-3f) {
                if (g.space) {
                    end = i;
                } else if (last_space) {
                    end = *last_space;
                } else {
                    end = next = i;
                    break;
                }
                next = end;
                break;
            }
            if (g.space) last_space = i;
            width += g.advance;
        }
        if (end < n) {
            // Spaces at a break belong to neither line.
            while (end > start && glyphs[end - 1].space) --end;
            while (next < n && glyphs[next].space) ++next;
        }
        emitLine(text, glyphs, start, end, static_cast<float>(out.lines.size()) * line_height, out);
        start = next;
    } while (start < n);
}

}  // namespace

TextLayout layoutText(const RichText& text, const FontMetrics& font, int size,
                      std::optional<float> wrap_width, TextAlign align) {
    TextLayout out;
    out.size = size;
    const float line_height = font.lineHeight(size);
    std::vector<Glyph> paragraph;
    bool any = false;
    const auto endParagraph = [&] {
        layoutParagraph(text, paragraph, wrap_width, line_height, out);
        paragraph.clear();
    };
    for (size_t r = 0; r < text.runs.size(); ++r) {
        const TextRun& run = text.runs[r];
        any = true;
        if (run.line_break) {
            endParagraph();
            continue;
        }
        for (size_t i = 0; i < run.text.size();) {
            Glyph g;
            g.run = r;
            g.begin = i;
            const char32_t cp = decodeUtf8(run.text, i, g.length);
            g.advance = font.advance(cp, size, run.bold, run.italic);
            g.space = cp == U' ' || cp == U'\t';
            paragraph.push_back(g);
            i += g.length;
        }
    }
    if (any) endParagraph();
    out.height = static_cast<float>(out.lines.size()) * line_height;

    const float box = wrap_width ? *wrap_width : out.width;
    const float share = align == TextAlign::Center ? 0.5f : align == TextAlign::Right ? 1.0f : 0.0f;
    if (share > 0) {
        for (TextLine& line : out.lines) {
            const float shift = (box - line.width) * share;
            for (PlacedRun& run : line.runs) run.x += shift;
        }
    }
    return out;
}

int bestFitSize(const RichText& text, const FontMetrics& font, int min_size, int max_size, Vec2 box,
                bool wrap) {
    max_size = std::max(max_size, 1);
    min_size = std::clamp(min_size, 1, max_size);
    for (int size = max_size; size > min_size; --size) {
        const TextLayout layout =
            layoutText(text, font, size, wrap ? std::optional<float>(box.x) : std::nullopt);
        if (layout.height <= box.y + 1e-3f && layout.width <= box.x + 1e-3f) return size;
    }
    return min_size;
}

Vec2 preferredTextSize(const RichText& text, const FontMetrics& font, int size,
                       std::optional<float> wrap_width) {
    const TextLayout layout = layoutText(text, font, size, wrap_width);
    return {layout.width, layout.height};
}

}  // namespace engine::ui
