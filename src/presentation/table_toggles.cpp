#include "presentation/table_toggles.hpp"

#include "presentation/palette.hpp"
#include "presentation/ui_build.hpp"

#include <algorithm>
#include <cmath>

namespace riichi {

namespace {

using engine::ui::Button;
using engine::ui::Text;
using engine::ui::Vec2;

constexpr const char* kNames[3] = {"AUTO WIN", "NO CALLS", "AUTO DISCARD"};
constexpr const char* kKeys[3] = {"w", "c", "d"};

Button::Colors colorsFor(bool on) {
    // Lit green while on, as the AUTO button is.
    return palette::flatButton(on ? palette::kJade : palette::kSlate);
}

}  // namespace

TableToggles::TableToggles(engine::ui::UiNode& parent, RoundPresentation& screen)
    : screen_(&screen) {
    root_ = &parent.add<engine::ui::UiNode>("table toggles");
    root_->stretchToParent();
    root_->setRaycastTarget(false);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        Button& b = root_->add<Button>(std::string(kNames[i]) + " toggle");
        Text& t = b.add<Text>("label");
        t.stretchToParent();
        t.setColor(palette::kInk);
        t.setStyle(true, false);
        t.setAlignment(engine::ui::TextAlign::Center, engine::ui::TextVerticalAlign::Middle);
        t.setRaycastTarget(false);
        buttons_[i] = &b;
        labels_[i] = &t;
        const auto which = static_cast<Toggle>(i);
        b.onClick().add([this, which] { flip(which); });
        refresh(which);
    }
}

TableToggles::~TableToggles() {
    if (engine::ui::UiNode* parent = root_->parent()) parent->remove(*root_);
}

// ---- layout --------------------------------------------------------------------------

void TableToggles::place(Vec2 screen, float scale, float left, float top) {
    place(screen, scale, left, top, screen.y, 0, 0);
}

void TableToggles::place(Vec2 screen, float scale, float left, float top, float limit,
                         float band_left, float band_right) {
    // At least 48 CSS pixels high for a thumb, their words 12 at least; two lines of
    // text where a button is narrow.
    const float r = ui_build::pixelRatioOf(*root_);
    const float m = std::max(8 * r, 16 * scale), gap = std::max(6 * r, 12 * scale);
    const float h = std::max(48 * r, 72 * scale);
    const bool row = screen.y > screen.x;
    const float w =
        row ? std::min(230 * std::max(scale, 0.5f * r), (screen.x - m - left - 2 * gap) / 3)
            : std::max(100 * r, 200 * scale);
    bool two_lines = w < 150 * r;
    const int smallest = ui_build::minTextSize(r);
    // Too short a screen for the column: a row in the top band instead.
    const float band_w = (band_right - band_left - 2 * gap) / 3;
    const bool top_row = !row && top + 3 * h + 2 * gap > limit && band_w >= 2 * h;
    if (top_row) {
        const float tw = std::min(band_w, 230 * std::max(scale, 0.5f * r));
        two_lines = tw < 150 * r;
        const float x0 = (band_left + band_right) / 2 - (3 * tw + 2 * gap) / 2;
        for (size_t i = 0; i < buttons_.size(); ++i) {
            Button& b = *buttons_[i];
            b.setAnchors({0, 1}, {0, 1});
            b.setPivot({0, 1});
            b.setAnchoredPosition({x0 + static_cast<float>(i) * (tw + gap), -m});
            b.setSizeDelta({tw, h});
            b.setCornerRadius(14 * scale);
            labels_[i]->setWrap(two_lines);
            labels_[i]->setFontSize(std::max(
                smallest, static_cast<int>(
                              std::lround(std::min(h * 0.3f, tw / (two_lines ? 7.5f : 11.0f))))));
        }
        return;
    }
    for (size_t i = 0; i < buttons_.size(); ++i) {
        Button& b = *buttons_[i];
        const auto k = static_cast<float>(i);
        if (row) {
            b.setAnchors({1, 0}, {1, 0});
            b.setPivot({1, 0});
            b.setAnchoredPosition({-m - (2 - k) * (w + gap), m});
        } else {
            b.setAnchors({1, 1}, {1, 1});
            b.setPivot({1, 1});
            b.setAnchoredPosition({-m, -top - k * (h + gap)});
        }
        b.setSizeDelta({w, h});
        b.setCornerRadius(14 * scale);
        labels_[i]->setWrap(two_lines);
        labels_[i]->setFontSize(std::max(
            smallest,
            static_cast<int>(std::lround(std::min(h * 0.3f, w / (two_lines ? 7.5f : 11.0f))))));
    }
}

// ---- behaviour -----------------------------------------------------------------------

bool& TableToggles::flag(Toggle t) const {
    switch (t) {
        case Toggle::auto_win:
            return screen_->toggle_auto_win;
        case Toggle::no_calls:
            return screen_->toggle_no_calls;
        default:
            return screen_->toggle_auto_discard;
    }
}

void TableToggles::flip(Toggle t) {
    flag(t) = !flag(t);
    refresh(t);
}

bool TableToggles::isOn(Toggle t) const {
    return flag(t);
}

bool TableToggles::pressKey(const std::string& key) {
    for (size_t i = 0; i < 3; ++i)
        if (key == kKeys[i]) {
            flip(static_cast<Toggle>(i));
            return true;
        }
    return false;
}

void TableToggles::reset() {
    for (size_t i = 0; i < 3; ++i) {
        flag(static_cast<Toggle>(i)) = false;
        refresh(static_cast<Toggle>(i));
    }
}

void TableToggles::setShown(bool shown) {
    root_->setShown(shown);
}

void TableToggles::refresh(Toggle t) {
    const auto i = static_cast<size_t>(t);
    buttons_[i]->setColors(colorsFor(flag(t)));
    labels_[i]->setText(label(t));
}

std::string TableToggles::label(Toggle t) const {
    std::string out = kNames[static_cast<size_t>(t)];
    out += flag(t) ? " ON" : " OFF";
    return out;
}

}  // namespace riichi
