#pragma once
// What a finger and an eye need, in CSS pixels, and the canvas's pixels per CSS pixel:
// layouts scale with their screen but keep texts and touch targets to these sizes.

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_node.hpp"

namespace engine::ui {

/// The smallest text, and the smallest side of anything tapped, in CSS pixels.
inline constexpr float kMinTextCss = 12;
inline constexpr float kMinControlCss = 44;

/// Screen pixels per CSS pixel on the canvas `n` lies on (1 off a canvas).
inline float pixelRatioOf(const UiNode& n) {
    const UiCanvas* canvas = n.canvas();
    return canvas ? canvas->pixelRatio() : 1.0f;
}
/// The smallest text in whole screen pixels at `ratio`.
inline int minTextSize(float ratio) {
    return std::max(1, static_cast<int>(std::ceil(kMinTextCss * ratio - 0.01f)));
}
/// The smallest side of a control in screen pixels at `ratio`.
inline float minControlSize(float ratio) {
    return kMinControlCss * ratio;
}

}  // namespace engine::ui
