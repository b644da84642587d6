#include "menus/save_notice.hpp"

#include "menus/menu_style.hpp"
#include "menus/persistent_data.hpp"

namespace riichi {

namespace style = menu_style;

SaveNotice::SaveNotice(engine::ui::UiNode& parent, float scale, const PersistentData* pd)
    : pd_(pd), failures_seen_(pd ? pd->failedSaves() : 0) {
    panel_ = &parent.add<engine::ui::Image>("save notice");
    panel_->setTint(style::kPanel);
    panel_->setCornerRadius(16 * scale);
    panel_->setAnchors({0.5f, 1}, {0.5f, 1});
    panel_->setPivot({0.5f, 1});
    panel_->setSizeDelta({1000 * scale, 110 * scale});
    panel_->setAnchoredPosition({0, -20 * scale});
    text_ = &style::label(*panel_, "Text", "", style::fontSize(style::kLabelSize, scale));
    text_->setAnchors({0, 0}, {1, 1});
    text_->setSizeDelta({-40 * scale, 0});
    text_->setColor(style::kWarning);
    text_->setAlignment(engine::ui::TextAlign::Center, engine::ui::TextVerticalAlign::Middle);
    panel_->setShown(false);
}

SaveNotice::~SaveNotice() {
    if (panel_->parent()) panel_->parent()->remove(*panel_);
}

void SaveNotice::recordNotSaved(const std::string& why) {
    text_->setText("The match record could not be saved: " + why);
    panel_->setShown(true);
    left_ = kSeconds;
}

void SaveNotice::update(float dt, bool quiet) {
    if (pd_ && pd_->failedSaves() != failures_seen_) {
        failures_seen_ = pd_->failedSaves();
        if (!quiet) {
            text_->setText("Settings could not be saved: " + pd_->saveError());
            panel_->setShown(true);
            left_ = kSeconds;
        }
    }
    if (left_ <= 0) return;
    left_ -= dt;
    if (left_ <= 0) panel_->setShown(false);
}

}  // namespace riichi
