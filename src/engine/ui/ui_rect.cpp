/*
 * Does the arithmetic behind UI rectangles and colours: overlap, placement inside a parent, and
 * reading colours from text. Both colour readers build the result first and write `out` only on
 * success, so a caller can preset a fallback or try one after the other. Nothing here keeps state
 * between calls.
 */
#include "engine/ui/ui_rect.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine::ui {

Rect Rect::intersect(const Rect& o) const {
    const float left = std::max(x, o.x);
    const float top = std::max(y, o.y);
    const float r = std::min(right(), o.right());
    const float b = std::min(bottom(), o.bottom());
    // Rectangles that merely touch count as apart, and the early return keeps negative sizes from
    // getting out.
    if (r <= left || b <= top) return {left, top, 0, 0};
    return {left, top, r - left, b - top};
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

// The colour names rich-text authors expect, with their usual values.
constexpr std::array<NamedColor, 22> kNamedColors = {{
    {"aqua", 0x00ffff},   {"black", 0x000000},     {"blue", 0x0000ff},    {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},   {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff},
    {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},   {"orange", 0xffa500},
    {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0},  {"teal", 0x008080},
    {"white", 0xffffff},  {"yellow", 0xffff00},
}};

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, so each char goes through
        // unsigned char first.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

bool parseHexColor(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    std::array<float, 4> channels = {0, 0, 0, 1};
    // Seven characters give three passes and leave alpha at 1; nine give a fourth pass for alpha.
    // "#ff8000" becomes 1, 128/255, 0, 1.
    for (size_t c = 0; c * 2 + 1 < text.size(); ++c) {
        const int hi = hexDigit(text[1 + c * 2]);
        const int lo = hexDigit(text[2 + c * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool namedColor(std::string_view name, Color& out) {
    for (const NamedColor& n : kNamedColors) {
        if (equalsIgnoreCase(n.name, name)) {
            out = Color::rgb(n.rgb);
            return true;
        }
    }
    return false;
}

Rect placeRect(const RectPlacement& p, const Rect& parent) {
    // Anchor edges in screen space: y fractions count from the parent's bottom.
    const float left = parent.x + p.anchor_min.x * parent.w;
    const float right = parent.x + p.anchor_max.x * parent.w;
    const float top = parent.y + (1 - p.anchor_max.y) * parent.h;
    const float bottom = parent.y + (1 - p.anchor_min.y) * parent.h;
    // Equal anchors make the span zero, so size_delta is the whole size; anchors 0 and 1 across an
    // 800 wide parent with -20 give 780.
    const float w = right - left + p.size_delta.x;
    const float h = bottom - top + p.size_delta.y;
    const float pivot_x = left + p.pivot.x * (right - left) + p.anchored_position.x;
    const float pivot_y = bottom - p.pivot.y * (bottom - top) - p.anchored_position.y;
    // Steps back from the pivot to the top-left corner. With the default placement in an 800 by
    // 600 parent at the origin, the pivot lands at 400, 300 and the corner at 350, 250.
    return {pivot_x - p.pivot.x * w, pivot_y - (1 - p.pivot.y) * h, w, h};
}

}  // namespace engine::ui
