#include "menus/menu_style.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/physical_size.hpp"

namespace riichi::menu_style {

using engine::ui::Color;
using engine::ui::Vec2;

float layoutWidth(Vec2 screen_size) {
    if (screen_size.y <= 0) return screen_size.x;
    return std::min(screen_size.x, screen_size.y * kReferenceWidth / kTallestLayout);
}

float scaleFor(Vec2 screen_size) {
    const float w = layoutWidth(screen_size);
    return w > 0 ? w / kReferenceWidth : 1.0f;
}

float readableScale(const engine::ui::UiNode& parent) {
    return static_cast<float>(engine::ui::minTextSize(engine::ui::pixelRatioOf(parent))) /
           static_cast<float>(kLabelSize);
}

float scaleFor(Vec2 screen_size, const engine::ui::UiNode& parent) {
    return std::max(scaleFor(screen_size), readableScale(parent));
}

int fontSize(int units, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(units) * scale)));
}

engine::ui::Button::Colors buttonColors() {
    engine::ui::Button::Colors c;
    c.normal = Color::rgb(palette::kJade);
    c.hovered = Color::rgb(0x3a957c);
    c.pressed = Color::rgb(0x215c4c);
    c.disabled = Color::rgb(0x4a5553).withAlpha(0.6f);
    return c;
}

engine::ui::Button::Colors chosenTabColors() {
    engine::ui::Button::Colors c;
    c.normal = Color::rgb(0xb98a2e);
    c.hovered = Color::rgb(0xcc9c3c);
    c.pressed = Color::rgb(0x8f6a22);
    c.disabled = buttonColors().disabled;
    return c;
}

void placeTopLeft(engine::ui::UiNode& node, Vec2 offset, Vec2 size) {
    node.setAnchors({0, 1}, {0, 1});
    node.setPivot({0, 1});
    node.setAnchoredPosition(offset);
    node.setSizeDelta(size);
}

engine::ui::Text& label(engine::ui::UiNode& parent, const std::string& name,
                        const std::string& text, int size) {
    auto& t = parent.add<engine::ui::Text>(name, text);
    t.setFontSize(size);
    t.setColor(kInk);
    return t;
}

engine::ui::Button& button(engine::ui::UiNode& parent, const std::string& name,
                           const std::string& caption, float scale) {
    auto& b = parent.add<engine::ui::Button>(name);
    b.setColors(buttonColors());
    b.setCornerRadius(18 * scale);
    auto& text = label(b, "Label", caption, fontSize(kCaptionSize, scale));
    text.stretchToParent();
    text.setStyle(true, false);
    text.setWrap(false);
    text.setAlignment(engine::ui::TextAlign::Center, engine::ui::TextVerticalAlign::Middle);
    return b;
}

engine::ui::Text* captionOf(engine::ui::Button& b) {
    return dynamic_cast<engine::ui::Text*>(b.findChild("Label"));
}

engine::ui::Toggle& toggle(engine::ui::UiNode& parent, const std::string& name, float scale) {
    auto& t = parent.add<engine::ui::Toggle>(name);
    engine::ui::Button::Colors c;
    c.normal = Color::rgb(0xe9e6dc);
    c.hovered = Color::rgb(0xffffff);
    c.pressed = Color::rgb(0xc8c4b8);
    c.disabled = c.pressed.withAlpha(0.5f);
    t.setColors(c);
    t.setCornerRadius(14 * scale);
    t.check_color = Color::rgb(0x2e7d67);
    return t;
}

engine::ui::Slider& slider(engine::ui::UiNode& parent, const std::string& name, float min,
                           float max, bool whole_numbers) {
    auto& s = parent.add<engine::ui::Slider>(name, min, max, min);
    s.setWholeNumbers(whole_numbers, engine::ui::ValueNotify::Never);
    s.track_color = Color::rgb(0x4a5553);
    s.fill_color = Color::rgb(0x3a957c);
    s.handle_color = kInk;
    return s;
}

}  // namespace riichi::menu_style

namespace riichi {

MenuScreen::MenuScreen(engine::ui::UiNode& parent, const std::string& name,
                       engine::ui::Vec2 screen_size, engine::ui::Vec2 size,
                       const std::string& title)
    : scale_(menu_style::scaleFor(screen_size, parent)) {
    root_ = &parent.add<engine::ui::Image>(name);
    root_->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    root_->setPivot({0.5f, 0.5f});
    root_->setSizeDelta(px(size));
    root_->setTint(menu_style::kPanel);
    root_->setCornerRadius(px(40));
    auto& t = menu_style::label(*root_, "Title", title,
                                menu_style::fontSize(menu_style::kTitleSize, scale_));
    t.setAnchors({0, 1}, {1, 1});
    t.setPivot({0.5f, 1});
    t.setAnchoredPosition({0, -px(36)});
    t.setSizeDelta({-px(120), px(84)});
    t.setStyle(true, false);
    // A long title shrinks to keep clear of the panel's edges.
    t.setBestFit(menu_style::fontSize(menu_style::kLabelSize, scale_),
                 menu_style::fontSize(menu_style::kTitleSize, scale_));
    t.setColor(menu_style::kGold);
    t.setWrap(false);
    t.setAlignment(engine::ui::TextAlign::Center, engine::ui::TextVerticalAlign::Middle);
    title_text_ = &t;
}

MenuScreen::~MenuScreen() {
    // The nodes' handlers point at this screen: they go with it.
    if (engine::ui::UiNode* parent = root_->parent()) parent->remove(*root_);
}

}  // namespace riichi
