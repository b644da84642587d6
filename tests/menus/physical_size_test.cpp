// The menus in physical sizes on phones, a tablet and a laptop, each at its own pixel
// ratio: a column of buttons (two side by side on a phone held sideways, using its
// width) keeps its texts readable and its controls a finger's size, inside the screen.
#include <gtest/gtest.h>

#include "../physical_sizes.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "menus/button_menu.hpp"

namespace riichi::testing {
namespace {

TEST(PhysicalSizes, AButtonMenuOnEveryScreenShape) {
    for (const PhysicalScreen& screen : physicalScreens()) {
        engine::ui::FixedFontMetrics font(0.62f, 1.2f);
        engine::ui::UiCanvas canvas(screen.pixels(), font);
        canvas.setPixelRatio(screen.ratio);
        std::vector<ButtonMenu::Item> items;
        for (const char* caption : {"PLAY", "TUTORIAL", "EXTRAS", "OPTIONS", "QUIT"})
            items.push_back({caption, caption, nullptr});
        ButtonMenu menu(canvas.root(), "main menu", screen.pixels(), "MAIN MENU", items, [] {});
        canvas.layout();
        EXPECT_EQ(expectPhysicalSizes(canvas.root(), screen, "the main menu"), 6);
        const engine::ui::Rect r = menu.root().rect();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= screen.pixels().x &&
                    r.bottom() <= screen.pixels().y)
            << screen.name();
        // Sideways it spreads over the width rather than shrinking to the height.
        if (screen.w > screen.h && screen.w < 1000) {
            EXPECT_GT(r.w, 0.5f * screen.pixels().x) << screen.name();
        }
    }
}

}  // namespace
}  // namespace riichi::testing
