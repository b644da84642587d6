#pragma once
// Plain values of the UI model: points, rectangles, colours, and the one
// placement rule every rectangle follows.
//
// Screen space is in pixels with the origin at the canvas's top-left corner and
// y growing downward (where the pointer and the painter live). Anchors, pivots
// and anchored positions read the other way up, with (0, 0) at the parent's
// bottom-left and y growing upward, so a line placed at y -105 from a top
// anchor sits 105 pixels below it.

#include <cstdint>
#include <string_view>

namespace engine::ui {

struct Vec2 {
    float x = 0;
    float y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
};

/// A screen rectangle: top-left corner and size, in pixels.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
    float right() const { return x + w; }
    float bottom() const { return y + h; }
    /// Edges included on the top-left, excluded on the bottom-right, so two rectangles
    /// that touch never both hold a point.
    bool contains(const Vec2& p) const {
        return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
    }
    /// The overlap; an empty rectangle (zero size) when they do not meet.
    Rect intersect(const Rect& o) const;
};

/// Straight (not premultiplied) colour, each channel 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// From 0xRRGGBB bytes, opaque.
    static constexpr Color rgb(uint32_t hex) {
        return {static_cast<float>((hex >> 16) & 0xff) / 255.0f,
                static_cast<float>((hex >> 8) & 0xff) / 255.0f,
                static_cast<float>(hex & 0xff) / 255.0f, 1.0f};
    }
};

/// "#rrggbb" or "#rrggbbaa" (either case); false leaves `out` unchanged.
bool parseHexColor(std::string_view text, Color& out);
/// A named colour of the rich-text tags ("red", "lime", "grey", ...); false when unknown.
bool namedColor(std::string_view name, Color& out);

/// Where a rectangle sits inside its parent. Anchors are fractions of the parent (0..1 on
/// each axis, y up); equal min and max pin a point, different ones stretch. The size is the
/// anchor span plus `size_delta`; the pivot (fractions of the rectangle itself, y up) sits at
/// the anchor point chosen by the pivot plus `anchored_position` (pixels, y up).
struct RectPlacement {
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position;
    Vec2 size_delta{100, 100};
};

/// The screen rectangle of `placement` inside `parent`.
Rect placeRect(const RectPlacement& placement, const Rect& parent);

}  // namespace engine::ui
