#include "app/game/menu_style.hpp"

#include <algorithm>

namespace riichi::menu_style {

using engine::ui::Vec2;

float unit(Vec2 screen) {
    return std::max(0.25f, std::min(screen.x / 1920.0f, screen.y / 1080.0f));
}

engine::ui::Image& panel(engine::ui::UiNode& parent, const std::string& name, float ax, float ay,
                         float w, float h, float u) {
    auto& p = parent.add<engine::ui::Image>(name);
    p.setAnchors({ax, ay}, {ax, ay});
    p.setPivot({0.5f, 0.5f});
    p.setSizeDelta({w * u, h * u});
    p.setTint(kPanel);
    p.setCornerRadius(28 * u);
    return p;
}

engine::ui::Text& label(engine::ui::UiNode& parent, const std::string& name,
                        const std::string& text, float y, float w, float h, int size, float u) {
    auto& t = parent.add<engine::ui::Text>(name, text);
    t.setAnchors({0.5f, 1}, {0.5f, 1});
    t.setPivot({0.5f, 1});
    t.setAnchoredPosition({0, -y * u});
    t.setSizeDelta({w * u, h * u});
    t.setFontSize(std::max(8, static_cast<int>(static_cast<float>(size) * u)));
    t.setColor(kInk);
    t.setAlignment(engine::ui::TextAlign::Center, engine::ui::TextVerticalAlign::Middle);
    return t;
}

engine::ui::Button& button(engine::ui::UiNode& parent, const std::string& name,
                           const std::string& text, float y, float w, float h, float u) {
    auto& b = parent.add<engine::ui::Button>(name);
    b.setAnchors({0.5f, 1}, {0.5f, 1});
    b.setPivot({0.5f, 1});
    b.setAnchoredPosition({0, -y * u});
    b.setSizeDelta({w * u, h * u});
    b.setCornerRadius(h * u * 0.3f);
    engine::ui::Button::Colors c;
    c.normal = {0.20f, 0.24f, 0.26f, 0.95f};
    c.hovered = {0.62f, 0.42f, 0.14f, 0.98f};
    c.pressed = {0.86f, 0.62f, 0.22f, 1};
    c.disabled = {0.20f, 0.24f, 0.26f, 0.45f};
    b.setColors(c);
    auto& t = b.add<engine::ui::Text>(name + " label", text);
    t.stretchToParent();
    t.setFontSize(std::max(8, static_cast<int>(h * u * 0.42f)));
    t.setColor(kInk);
    t.setStyle(true, false);
    t.setAlignment(engine::ui::TextAlign::Center, engine::ui::TextVerticalAlign::Middle);
    return b;
}

}  // namespace riichi::menu_style
