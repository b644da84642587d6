#pragma once
// Small building steps the round screen's widgets share: a fixed placement, a font size in
// whole pixels, the smallest text size, and a decoration panel the pointer passes through.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/physical_size.hpp"
#include "engine/ui/widgets.hpp"

namespace riichi::ui_build {

/// Pins `n` at one anchor point: its pivot at `position` from the anchor, `size` in pixels.
inline void pin(engine::ui::UiNode& n, engine::ui::Vec2 anchor, engine::ui::Vec2 pivot,
                engine::ui::Vec2 position, engine::ui::Vec2 size) {
    n.setAnchors(anchor, anchor);
    n.setPivot(pivot);
    n.setAnchoredPosition(position);
    n.setSizeDelta(size);
}

/// A font size in whole pixels, never below one.
inline int px(float v) {
    return std::max(1, static_cast<int>(std::lround(v)));
}

/// The menus' body text size in pixels on a screen of `screen` pixels: their labels, 40
/// units of a layout drawn 1080 wide and scaled to the screen's width, or to its height
/// where that is short for a 1400-unit layout. The round's panels draw no smaller text.
inline int bodyTextSize(engine::ui::Vec2 screen) {
    const float layout_w =
        screen.y > 0 ? std::min(screen.x, screen.y * 1080.0f / 1400.0f) : screen.x;
    return px(40 * layout_w / 1080.0f);
}

using engine::ui::kMinControlCss;
using engine::ui::kMinTextCss;
using engine::ui::minControlSize;
using engine::ui::minTextSize;
using engine::ui::pixelRatioOf;

/// A tinted panel that is decoration only: the pointer goes through to what lies below.
inline engine::ui::Image& addPanel(engine::ui::UiNode& parent, const std::string& name,
                                   const engine::ui::Color& tint) {
    engine::ui::Image& p = parent.add<engine::ui::Image>(name);
    p.setTint(tint);
    p.setRaycastTarget(false);
    return p;
}

}  // namespace riichi::ui_build
