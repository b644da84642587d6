#include "menus/button_menu.hpp"

#include <algorithm>

#include "engine/ui/physical_size.hpp"
#include "menus/navigation.hpp"

namespace riichi {

namespace {
constexpr float kWidth = 860;    // layout units
constexpr float kButtonH = 150;  // tall enough for a thumb at a phone's width
constexpr float kStep = 180;
constexpr float kTop = 170;  // below the title
constexpr float kColumnGap = 40;

float panelHeight(size_t rows, bool back) {
    return kTop + kStep * static_cast<float>(rows) + (back ? 190.0f : 40.0f);
}

/// Two columns on a screen held sideways whose height would not take one column at a
/// readable size: the menu uses the width it has instead.
int columnsFor(const engine::ui::UiNode& parent, engine::ui::Vec2 screen, size_t items, bool back) {
    if (screen.x <= screen.y || items < 3) return 1;
    const float s = menu_style::scaleFor(screen, parent);
    return panelHeight(items, back) * s > screen.y * 0.94f ? 2 : 1;
}

engine::ui::Vec2 panelSize(int columns, size_t items, bool back) {
    const size_t rows = (items + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns);
    const float w = kWidth + static_cast<float>(columns - 1) * (kWidth - 160 + kColumnGap);
    return {w, panelHeight(rows, back)};
}
}  // namespace

ButtonMenu::ButtonMenu(engine::ui::UiNode& parent, const std::string& name,
                       engine::ui::Vec2 screen_size, const std::string& title,
                       const std::vector<Item>& items, std::function<void()> back)
    : MenuScreen(parent, name, screen_size,
                 panelSize(columnsFor(parent, screen_size, items.size(), bool(back)), items.size(),
                           bool(back)),
                 title) {
    const int columns = columnsFor(parent, screen_size, items.size(), bool(back));
    const size_t rows =
        (items.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        // Down the first column, then the second.
        const size_t column = i / rows;
        const float x = 80 + static_cast<float>(column) * (kWidth - 160 + kColumnGap);
        const float y = kTop + kStep * static_cast<float>(i % rows);
        engine::ui::Button& b = menu_style::button(root(), item.name, item.caption, scale());
        menu_style::placeTopLeft(b, {px(x), -px(y)}, {px(kWidth - 160), px(kButtonH)});
        if (item.on_click) b.onClick().add(item.on_click);
        buttons.push_back(&b);
    }
    if (back) {
        const float y = kTop + kStep * static_cast<float>(rows);
        const float w = panelSize(columns, items.size(), true).x;
        const float h =
            std::max(px(120), engine::ui::minControlSize(engine::ui::pixelRatioOf(parent)));
        engine::ui::Button& b = menu_style::button(root(), name + " back", "BACK", scale());
        menu_style::placeTopLeft(b, {px(w / 2 - 170), -px(y + 10)}, {px(340), h});
        b.onClick().add(std::move(back));
        back_button = &b;
    }
}

engine::ui::Image& ButtonMenu::addHighlightBar() {
    auto& bar = root().add<engine::ui::Image>("menu highlight");
    bar.setAnchors({0, 1}, {0, 1});
    bar.setPivot({0, 1});
    bar.setSizeDelta({px(16), px(kButtonH)});
    bar.setAnchoredPosition({px(40), -px(kTop)});
    bar.setTint(menu_style::kGold);
    bar.setCornerRadius(px(8));
    bar.setShown(false);
    return bar;
}

HighlightedButtonMenu::HighlightedButtonMenu(engine::ui::UiNode& parent, const std::string& name,
                                             engine::ui::Vec2 screen_size, const std::string& title,
                                             const std::vector<Item>& items,
                                             std::function<void()> back)
    : ButtonMenu(parent, name, screen_size, title, items, std::move(back)) {
    engine::ui::Image& bar = addHighlightBar();
    for (engine::ui::Button* b : buttons)
        mouseovers_.push_back(std::make_unique<MainMenuMouseover>(*b, &bar));
}

HighlightedButtonMenu::~HighlightedButtonMenu() = default;

}  // namespace riichi
