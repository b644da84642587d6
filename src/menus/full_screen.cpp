#include "menus/full_screen.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/physical_size.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "menus/menu_style.hpp"

namespace riichi {

namespace {

using engine::ui::Color;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::Vec2;

constexpr Color kBackdrop = Color::rgb(0x12171d);
constexpr Color kHeader = Color::rgb(0x1a222c);
constexpr float kHeaderUnits = 150;
constexpr float kSmallestTextUnits = 28;
constexpr float kSmallestControlUnits = 96;

}  // namespace

FullScreen::FullScreen(engine::ui::UiNode& parent, const std::string& name,
                       const std::string& title)
    : parent_(&parent) {
    root_ = &parent.add<Image>(name);
    root_->stretchToParent();
    root_->setTint(kBackdrop);
    root_->setRaycastTarget(true);  // the table and the menus behind take no taps

    scroll_ = &root_->add<engine::ui::ScrollView>(name + " scroll");
    scroll_->setAnchors({0, 0}, {1, 1});
    scroll_->setPivot({0.5f, 1});

    header_ = &root_->add<Image>(name + " header");
    header_->setTint(kHeader);
    header_->setAnchors({0, 1}, {1, 1});
    header_->setPivot({0.5f, 1});
    header_->setRaycastTarget(true);
    title_ = &header_->add<Text>(name + " title", title);
    title_->stretchToParent();
    title_->setStyle(true, false);
    title_->setColor(menu_style::kGold);
    title_->setAlignment(engine::ui::TextAlign::Center, engine::ui::TextVerticalAlign::Middle);
    title_->setWrap(false);
    back_ = &menu_style::button(*header_, name + " back", "BACK", 1);
    back_->setAnchors({0, 0.5f}, {0, 0.5f});
    back_->setPivot({0, 0.5f});
    root_->setShown(false);
}

FullScreen::~FullScreen() {
    parent_->remove(*root_);
}

float FullScreen::headerHeight() const {
    return std::floor(px(kHeaderUnits));
}

int FullScreen::fontPx(float units) const {
    return std::max(1, static_cast<int>(std::lround(px(units))));
}

void FullScreen::layoutChrome() {
    if (const engine::ui::UiCanvas* c = root_->canvas()) size_ = c->size();
    wide_ = size_.x > size_.y;
    unit_ = wide_ ? std::min(size_.y / 1080, size_.x / 1600) : size_.x / 1080;
    // Never smaller than a finger and an eye need on this screen: the smallest body text
    // (28 units) at least 12 CSS pixels, the smallest control (96 units) at least 44. The
    // screens lay out by the width in pixels, so a phone gets fewer units across.
    const float ratio = engine::ui::pixelRatioOf(*root_);
    unit_ =
        std::max({unit_, static_cast<float>(engine::ui::minTextSize(ratio)) / kSmallestTextUnits,
                  engine::ui::minControlSize(ratio) / kSmallestControlUnits});
    const float header_h = headerHeight();
    header_->setSizeDelta({0, header_h});
    scroll_->setAnchoredPosition({0, -header_h});
    scroll_->setSizeDelta({0, -header_h});
    scroll_->setWheelStep(px(120));
    title_->setFontSize(fontPx(56));
    // The title stays clear of the back button on both sides, so it sits centred.
    title_->setSizeDelta({-2 * px(250), 0});
    back_->setAnchoredPosition({px(24), 0});
    back_->setSizeDelta({px(200), px(96)});
    back_->setCornerRadius(px(20));
    if (Text* caption = menu_style::captionOf(*back_)) caption->setFontSize(fontPx(40));
}

void FullScreen::showBackdrop(bool shown) {
    root_->setTint(shown ? kBackdrop : Color{0, 0, 0, 0});
}

void FullScreen::clearBody() {
    engine::ui::UiNode& content = body();
    while (content.childCount() > 0) content.remove(*content.child(content.childCount() - 1));
    scroll_->setScrollOffset(0);
}

void FullScreen::setBodyHeight(float height) {
    body().setSizeDelta({0, height});
}

void FullScreen::place(engine::ui::UiNode& node, Vec2 top_left, Vec2 size) {
    node.setAnchors({0, 1}, {0, 1});
    node.setPivot({0, 1});
    node.setAnchoredPosition({top_left.x, -top_left.y});
    node.setSizeDelta(size);
}

Text& FullScreen::addText(engine::ui::UiNode& parent, const std::string& name,
                          const std::string& text, Vec2 top_left, Vec2 size, int font,
                          const Color& color, bool wrap) {
    Text& t = parent.add<Text>(name, text);
    place(t, top_left, size);
    t.setFontSize(font);
    t.setColor(color);
    t.setWrap(wrap);
    t.setRaycastTarget(false);
    return t;
}

}  // namespace riichi
