#pragma once
// The game's one palette: the panels, inks and button colours every screen draws with
// (the round screen, its panels, the menus, the lessons), so they stay one look and a
// colour is changed in one place.

#include <cstdint>

#include "engine/ui/ui_rect.hpp"
#include "engine/ui/widgets.hpp"

namespace riichi::palette {

using engine::ui::Color;

/// Light text on the dark panels.
inline constexpr Color kInk{0.96f, 0.95f, 0.90f, 1};
/// Dark text on the ivory cards and the charts drawn on them.
inline constexpr Color kDarkInk = Color::rgb(0x373737);
/// The ivory cards over the table (a result, a comparison, a drill).
inline constexpr Color kCard{0.96f, 0.94f, 0.89f, 0.97f};
/// The warm ink on a red banner (a win's call, the developer banner).
inline constexpr Color kBannerInk{1, 0.93f, 0.70f, 1};

/// The dark panels' shade; each panel picks how much of the table shows through it.
constexpr Color panel(float alpha) {
    return {0.04f, 0.06f, 0.07f, alpha};
}

/// Button bases (0xRRGGBB): jade for a toggle that is on and the menus' buttons, slate
/// for the quiet corner controls and a toggle that is off, green to go on, blue for the
/// next round, red to leave, grey to decline.
inline constexpr uint32_t kJade = 0x2e7d67;
inline constexpr uint32_t kSlate = 0x2a3036;
inline constexpr uint32_t kGo = 0x2e7d4f;
inline constexpr uint32_t kNext = 0x2c5d8f;
inline constexpr uint32_t kLeave = 0x8f2c2c;
inline constexpr uint32_t kDecline = 0x3b4045;

/// A flat button of base colour `base`: lighter under the pointer, darker pressed, faded
/// while it cannot be pressed.
inline engine::ui::Button::Colors flatButton(uint32_t base) {
    engine::ui::Button::Colors c;
    c.normal = Color::rgb(base);
    c.hovered = Color{c.normal.r * 1.12f, c.normal.g * 1.12f, c.normal.b * 1.12f, 1};
    c.pressed = Color{c.normal.r * 0.8f, c.normal.g * 0.8f, c.normal.b * 0.8f, 1};
    c.disabled = c.normal.withAlpha(0.45f);
    return c;
}

}  // namespace riichi::palette
