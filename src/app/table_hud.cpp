/*
 * Builds the score panels and the win banner once, in the constructor, and keeps pointers to the
 * widgets that change later. Each update() reads the presentation's current texts into those
 * widgets and then lays out the canvas, so a change in the presentation shows only after the next
 * call. The canvas and the presentation are held by reference and must outlive this object.
 */
#include "app/table_hud.hpp"

#include "presentation/palette.hpp"

#include <string>

namespace riichi {

namespace {
using engine::ui::Color;
using engine::ui::Vec2;

const Color kPanel = palette::panel(0.62f);
const Color kInk = palette::kInk;
}  // namespace

TableHud::TableHud(engine::ui::UiCanvas& canvas, const HeadlessRoundPresentation& ui)
    : canvas_(canvas), ui_(ui) {
    engine::ui::UiNode& root = canvas.root();
    // Seat 0 sits at the bottom (its panel in the corner, clear of the hand), 1 at the
    // right, 2 at the top, 3 at the left.
    const Vec2 anchors[4] = {{0.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}};
    // Each offset points inward from its anchor: seat 1, anchored to the right side, moves 24
    // units left.
    const Vec2 offsets[4] = {{24, 24}, {-24, 0}, {0, -24}, {24, 0}};
    for (size_t i = 0; i < 4; ++i) {
        auto& panel = root.add<engine::ui::Image>("score panel " + std::to_string(i));
        panel.setAnchors(anchors[i], anchors[i]);
        // The pivot equals the anchor, so the panel's own matching edge or corner is what sits at
        // the offset, and the panel stays inside the canvas whatever its size.
        panel.setPivot(anchors[i]);
        panel.setAnchoredPosition(offsets[i]);
        panel.setSizeDelta({190, 52});
        panel.setTint(kPanel);
        panel.setCornerRadius(14);
        auto& text = panel.add<engine::ui::Text>("score " + std::to_string(i));
        text.stretchToParent();
        text.setFontSize(30);
        text.setColor(kInk);
        text.setAlignment(engine::ui::TextAlign::Center, engine::ui::TextVerticalAlign::Middle);
        scores_[i] = &text;
    }
    banner_panel_ = &root.add<engine::ui::Image>("win banner panel");
    banner_panel_->setAnchors({0.5f, 0.62f}, {0.5f, 0.62f});
    banner_panel_->setPivot({0.5f, 0.5f});
    banner_panel_->setSizeDelta({520, 84});
    banner_panel_->setTint({0.55f, 0.10f, 0.08f, 0.85f});
    banner_panel_->setCornerRadius(20);
    banner_ = &banner_panel_->add<engine::ui::Text>("win banner");
    banner_->stretchToParent();
    banner_->setFontSize(48);
    banner_->setColor(palette::kBannerInk);
    banner_->setStyle(true, false);
    banner_->setAlignment(engine::ui::TextAlign::Center, engine::ui::TextVerticalAlign::Middle);
}

void TableHud::update() {
    for (size_t i = 0; i < 4; ++i) {
        // "You: 25,000": the label in bold, the score plain.
        const std::string& t = ui_.panel_score_texts[i];
        // For "You: 25,000" the colon is at 3, so "You:" becomes bold and " 25,000" stays plain. A
        // text without a colon is shown unchanged.
        const size_t colon = t.find(':');
        scores_[i]->setText(colon == std::string::npos
                                ? t
                                : "<b>" + t.substr(0, colon + 1) + "</b>" + t.substr(colon + 1));
    }
    // An empty banner text keeps the panel hidden, so no blank box appears at the end of a round.
    const bool banner = ui_.end_round_panel_shown && !ui_.win_banner.empty();
    banner_panel_->setShown(banner);
    if (banner) banner_->setText(ui_.win_banner);
    // Last, so the layout takes in the texts and visibility just set.
    canvas_.layout();
}

}  // namespace riichi
