#pragma once
// The sizes a finger and an eye need, measured in CSS pixels on the screens players hold:
// no shown text under 12 px, no shown control under 44 px on its smaller side, every
// control on the screen. A screen is given in CSS pixels with its pixel ratio; the canvas
// the game lays out is that times the ratio, as the window's drawable is.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/ui_node.hpp"
#include "engine/ui/widgets.hpp"

namespace riichi::testing {

struct PhysicalScreen {
    float w, h, ratio;
    engine::ui::Vec2 pixels() const { return {w * ratio, h * ratio}; }
    std::string name() const {
        return std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)) +
               "@" + std::to_string(static_cast<int>(ratio));
    }
};

/// A small phone, the commonest phone upright and sideways, a tablet, a laptop's window.
inline const std::vector<PhysicalScreen>& physicalScreens() {
    static const std::vector<PhysicalScreen> kScreens = {
        {360, 640, 2}, {390, 844, 3}, {844, 390, 3}, {768, 1024, 2}, {1280, 720, 1}};
    return kScreens;
}

inline constexpr float kMinTextCss = 12;
inline constexpr float kMinControlCss = 44;

/// Checks every shown node under `n` (not `n` itself); answers how many controls it saw.
inline int expectPhysicalSizes(const engine::ui::UiNode& n, const PhysicalScreen& screen,
                               const std::string& where, bool in_scroller = false) {
    int controls = 0;
    const engine::ui::Vec2 px = screen.pixels();
    for (int i = 0; i < n.childCount(); ++i) {
        const engine::ui::UiNode& c = *n.child(i);
        if (!c.shown()) continue;
        const engine::ui::Rect r = c.rect();
        const std::string what = where + " at " + screen.name() + ": " + c.name();
        if (const auto* t = dynamic_cast<const engine::ui::Text*>(&c); t && !t->text().empty()) {
            EXPECT_GE(static_cast<float>(t->shownSize()) / screen.ratio, kMinTextCss - 0.01f)
                << what << " \"" << t->text() << "\"";
        }
        if (dynamic_cast<const engine::ui::Button*>(&c) ||
            dynamic_cast<const engine::ui::Slider*>(&c)) {
            ++controls;
            EXPECT_GE(std::min(r.w, r.h) / screen.ratio, kMinControlCss - 0.01f)
                << what << " is " << r.w / screen.ratio << "x" << r.h / screen.ratio << " px";
            if (!in_scroller) {
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.right() <= px.x + 0.5f &&
                            r.bottom() <= px.y + 0.5f)
                    << what << " lies off the screen at " << r.x << "," << r.y;
            }
        }
        controls += expectPhysicalSizes(
            c, screen, where,
            in_scroller || dynamic_cast<const engine::ui::ScrollView*>(&c) != nullptr);
    }
    return controls;
}

}  // namespace riichi::testing
