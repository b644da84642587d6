#include "menus/start_menu.hpp"

#include <string>
#include <utility>

#include "menus/menu_style.hpp"
#include "menus/navigation.hpp"

namespace riichi {

namespace ui = engine::ui;

StartMenu buildStartMenu(ui::UiNode& parent, ui::Vec2 screen_size, std::function<void()> on_tap) {
    StartMenu menu;
    const float scale = menu_style::scaleFor(screen_size);
    auto& n = parent.add<ui::UiNode>("start menu");
    n.stretchToParent();
    auto& tap = n.add<ui::Button>("start button");
    tap.stretchToParent();
    ui::Button::Colors clear;
    clear.normal = clear.hovered = clear.pressed = {0, 0, 0, 0};
    tap.setColors(clear);
    tap.onClick().add(std::move(on_tap));
    auto& card = n.add<ui::Image>("title panel");
    card.setAnchors({0.5f, 0.56f}, {0.5f, 0.56f});
    card.setPivot({0.5f, 0.5f});
    card.setSizeDelta({1000 * scale, 560 * scale});
    card.setTint(menu_style::kPanel);
    card.setCornerRadius(40 * scale);
    card.setRaycastTarget(false);
    menu.title_card = &card;
    const auto line = [&](const char* name, const std::string& text, float y, float h,
                          int units) -> ui::Text& {
        auto& t = menu_style::label(card, name, text, menu_style::fontSize(units, scale));
        menu_style::placeTopLeft(t, {0, -y * scale}, {1000 * scale, h * scale});
        t.setAlignment(ui::TextAlign::Center, ui::TextVerticalAlign::Middle);
        t.setRaycastTarget(false);
        return t;
    };
    line("title", "<b>RIICHI</b>", 50, 190, 170).setColor(menu_style::kGold);
    line("subtitle", "Japanese mahjong against three computer players", 250, 90, 40);
    line("tap to start", "<i>Tap or click to start</i>", 420, 80, 42)
        .setColor(menu_style::kMutedInk);
    ui::Text& version = menu_style::label(n, "version", "", menu_style::fontSize(32, scale));
    version.setAnchors({1, 0}, {1, 0});
    version.setPivot({1, 0});
    version.setSizeDelta({400 * scale, 60 * scale});
    version.setAnchoredPosition({-24 * scale, 16 * scale});
    version.setAlignment(ui::TextAlign::Right, ui::TextVerticalAlign::Bottom);
    menu.version_text = &version;
    menu.root = &n;
    return menu;
}

StartScreen::StartScreen(ui::UiNode& parent, ui::Vec2 screen_size, const std::string& version,
                         std::function<void()> on_tap)
    : parent_(parent), menu_(buildStartMenu(parent, screen_size, std::move(on_tap))) {
    StartMenuInitializer(menu_.version_text, version).start();
}

StartScreen::~StartScreen() {
    parent_.remove(*menu_.root);
}

}  // namespace riichi
