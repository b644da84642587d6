#include "menus/button_menu.hpp"

namespace riichi {

namespace {
constexpr float kWidth = 860;    // layout units
constexpr float kButtonH = 150;  // tall enough for a thumb at a phone's width
constexpr float kStep = 180;
constexpr float kTop = 170;  // below the title
}  // namespace

ButtonMenu::ButtonMenu(engine::ui::UiNode& parent, const std::string& name,
                       engine::ui::Vec2 screen_size, const std::string& title,
                       const std::vector<Item>& items, std::function<void()> back)
    : MenuScreen(
          parent, name, screen_size,
          {kWidth, kTop + kStep * static_cast<float>(items.size()) + (back ? 190.0f : 40.0f)},
          title) {
    float y = kTop;
    for (const Item& item : items) {
        engine::ui::Button& b = menu_style::button(root(), item.name, item.caption, scale());
        menu_style::placeTopLeft(b, {px(80), -px(y)}, {px(kWidth - 160), px(kButtonH)});
        if (item.on_click) b.onClick().add(item.on_click);
        buttons.push_back(&b);
        y += kStep;
    }
    if (back) {
        engine::ui::Button& b = menu_style::button(root(), name + " back", "BACK", scale());
        menu_style::placeTopLeft(b, {px(kWidth / 2 - 170), -px(y + 10)}, {px(340), px(120)});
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

}  // namespace riichi
