// TutorialController: the tutorial scene's own widgets (the lesson-selection screen,
// the lesson popup with its text, its Next control and the end-of-lesson controls, and
// the press-and-hold control that hides the popup) and where they sit.
//
// The popup sits above the learner's hand on every screen shape: at the top left of a
// wide screen (the call buttons are on the right, the hand along the bottom), across
// the top of an upright one.
#include <algorithm>
#include <vector>

#include "menus/button_menu.hpp"
#include "menus/menu_style.hpp"
#include "presentation/ui_build.hpp"
#include "table/tile_controller.hpp"
#include "tutorial/tutorial_controller.hpp"
#include "tutorial/tutorial_panels.hpp"

namespace riichi {

namespace ui = engine::ui;
using ui::Vec2;

namespace {
// Design pixels of the popup on a 1920 x 1080 screen.
constexpr float kPopupW = 760, kPopupH = 430;
constexpr float kButtonH = 84;
}  // namespace

void TutorialController::buildWidgets(ui::UiNode& parent) {
    root_ = &parent.add<ui::UiNode>("tutorial");
    root_->stretchToParent();
    root_->setRaycastTarget(false);

    select_menu_ = std::make_unique<ButtonMenu>(
        *root_, "tutorial select", screen_, "TUTORIAL",
        std::vector<ButtonMenu::Item>{
            {"lesson basics button", "1  THE BASICS", [this] { startLesson(0); }},
            {"lesson calls button", "2  CALLS: CHI, PON, KAN, RON", [this] { startLesson(1); }},
            {"lesson yaku button", "3  YAKU AND TENPAI", [this] { startLesson(2); }},
            {"lesson furiten button", "4  FURITEN AND DORA", [this] { startLesson(3); }}},
        [this] { unloadTutorialSelect(); });
    tut_select_screen = &select_menu_->root();
    for (size_t i = 0; i < lesson_buttons_.size(); ++i)
        lesson_buttons_[i] = select_menu_->buttons[i];

    tut_popup = &root_->add<ui::FadingGroup>("tut_popup");
    tut_popup->setShown(false);
    popup_card_ = &tut_popup->add<ui::Image>("tut_popup card");
    popup_card_->stretchToParent();
    // Solid: the lesson's words lie over the table and the result panel, which must not
    // show through them.
    popup_card_->setTint(menu_style::kPanel.withAlpha(0.97f));
    active_tut = &menu_style::label(*popup_card_, "active_tut", "", 30);
    active_tut->setWrap(true);
    active_tut->setAlignment(ui::TextAlign::Left, ui::TextVerticalAlign::Top);
    active_tut->setRaycastTarget(false);

    next_button = &menu_style::button(*popup_card_, "next_button", "NEXT", 1);
    next_button->onClick().add([this] {
        if (!tc->view().is_paused) next.press();  // the lesson stands still while paused
    });
    next_button_go = next_button;

    end_controls_ = &popup_card_->add<ui::UiNode>("end of lesson");
    end_controls_->setShown(false);
    end_controls_->setRaycastTarget(false);
    next_tut_button = &menu_style::button(*end_controls_, "next_tut_button", "NEXT LESSON", 1);
    next_tut_button->onClick().add([this] { pressNextLesson(); });
    main_menu_button = &menu_style::button(*end_controls_, "main_menu_button", "MAIN MENU", 1);
    main_menu_button->onClick().add([this] { pressMainMenu(); });

    // Held down, the popup goes so the table behind it can be read.
    hide_button_ = &menu_style::button(*root_, "hide tutorial button", "HOLD TO HIDE", 1);
    hide_button_->setShown(false);
    hide_panel_ = std::make_unique<HideTutorialPanel>(tut_popup);
    hide_events_ = std::make_unique<HideTutorialEventSystem>(*hide_button_);

    layoutFor(screen_);
}

void TutorialController::layoutFor(Vec2 size) {
    screen_ = size;
    const bool upright = size.y > size.x;
    scale_ = upright ? size.x / 1080.0f : std::min(size.x / 1920.0f, size.y / 1080.0f);
    // The lesson's text no smaller than 12 CSS pixels, its buttons 44 high: the popup
    // grows with its text where the screen's scale would make it smaller.
    const float ratio = ui_build::pixelRatioOf(*root_);
    const float s = std::max(scale_, ui_build::kMinTextCss * ratio / (upright ? 40.0f : 30.0f));
    const int smallest = ui_build::minTextSize(ratio);
    const auto font = [s, smallest](int units) {
        // Positive sizes only, where adding a half and truncating rounds to nearest.
        return std::max(
            smallest,
            static_cast<int>(units * s + 0.5f));  // NOLINT(bugprone-incorrect-roundings)
    };

    // The usual place first; then, where that covers what the step points at, the other
    // side of a wide screen (top right, clear of the hand, or the left below the middle)
    // or the lower part of an upright one, above the hand.
    float w = 0, h = 0;
    struct Place {
        Vec2 anchor, pivot, at;
    };
    std::vector<Place> places;
    if (upright) {
        // Across the top, under the score panels; readable at 540 pixels wide.
        w = size.x - 40 * s;
        h = (620 + popup_extra_) * s;
        places.push_back({{0.5f, 1}, {0.5f, 1}, {0, -150 * s}});
    } else {
        w = kPopupW * s;
        h = (kPopupH + popup_extra_) * s;
        // Under the wind pictures of the top-left corner.
        places.push_back({{0, 1}, {0, 1}, {24 * s, -150 * s}});
        places.push_back({{1, 1}, {1, 1}, {-24 * s, -150 * s}});
    }
    // Never down into the band the learner's hand is drawn in.
    const float top = 150 * s;
    if (hand_band_top > 0) h = std::min(h, std::max(200 * s, hand_band_top - top - 12 * s));
    const float bottom = hand_band_top > 0 ? hand_band_top - 12 * s : size.y - 24 * s;
    if (bottom - h > top + 1) {
        if (upright)
            places.push_back({{0.5f, 1}, {0.5f, 1}, {0, -(bottom - h)}});
        else
            places.push_back({{0, 1}, {0, 1}, {24 * s, -(bottom - h)}});
    }
    const auto covered = [&](const Place& p, const std::vector<ui::Rect>& rects) {
        const float left = p.anchor.x * size.x + p.at.x - p.pivot.x * w;
        const float y = -p.at.y;
        float area = 0;
        for (const ui::Rect& r : rects) {
            const float dx = std::min(left + w, r.right()) - std::max(left, r.x);
            const float dy = std::min(y + h, r.bottom()) - std::max(y, r.y);
            if (dx > 0 && dy > 0) area += dx * dy;
        }
        return area;
    };
    // Only the usual place may lie over a live control (it was laid out clear of them);
    // of the others, the one that covers least of the step's target, the earlier on a tie.
    const Place* best = &places.front();
    for (const Place& p : places)
        if (covered(p, keep_free) <= 0 && covered(p, keep_clear) < covered(*best, keep_clear))
            best = &p;
    tut_popup->setAnchors(best->anchor, best->anchor);
    tut_popup->setPivot(best->pivot);
    tut_popup->setAnchoredPosition(best->at);
    tut_popup->setSizeDelta({w, h});
    popup_card_->setCornerRadius(24 * s);
    const int text_size = upright ? font(40) : font(30);
    active_tut->setFontSize(text_size);
    active_tut->setBestFit(std::max(smallest, text_size * 2 / 3), text_size);
    const float pad = 24 * s;
    const float bh = std::max((upright ? 110 : kButtonH) * s, ui_build::minControlSize(ratio));
    active_tut->setAnchors({0, 0}, {1, 1});
    active_tut->setPivot({0, 1});
    active_tut->setAnchoredPosition({pad, -pad});
    active_tut->setSizeDelta({-2 * pad, -(3 * pad + bh)});

    const auto place = [&](ui::Button& b, Vec2 anchor, Vec2 pos, float bw) {
        b.setAnchors(anchor, anchor);
        b.setPivot(anchor);
        b.setAnchoredPosition(pos);
        b.setSizeDelta({bw, bh});
        b.setCornerRadius(16 * s);
        if (ui::Text* t = menu_style::captionOf(b)) t->setFontSize(upright ? font(40) : font(30));
    };
    place(*next_button, {1, 0}, {-pad, pad}, 220 * s);
    end_controls_->stretchToParent();
    place(*next_tut_button, {0, 0}, {pad, pad}, 300 * s);
    place(*main_menu_button, {1, 0}, {-pad, pad}, 300 * s);
    // In the popup's button row, left of NEXT: outside the popup it would lie over what
    // the lesson shows (the centre panel upright, the table's middle wide).
    const Vec2 anchor = tut_popup->placement().anchor_min;
    hide_button_->setAnchors(anchor, anchor);
    hide_button_->setPivot({0, 0});
    const Vec2 at = tut_popup->placement().anchored_position;
    const float popup_left = at.x - w * tut_popup->placement().pivot.x;
    hide_button_->setAnchoredPosition({popup_left + pad, at.y - h + pad});
    hide_button_->setSizeDelta({std::min(260 * s, w - 3 * pad - 220 * s), bh});
    hide_button_->setCornerRadius(14 * s);
    if (ui::Text* t = menu_style::captionOf(*hide_button_)) t->setFontSize(font(upright ? 30 : 24));
}

TutorialController::PopupTarget TutorialController::popupTarget() const {
    // Each step that sends the learner's eye to the table names where, by its words.
    static const struct {
        int32_t lesson;
        const char* words;
        PopupTarget target;
    } kTargets[] = {
        {1, "player on your left", PopupTarget::left_discards},
        {1, "bamboo 2 & 3", PopupTarget::left_discards},
        {3, "across from you throws", PopupTarget::across_discards},
        {3, "indicator", PopupTarget::dora_indicators},
        {3, "dead wall", PopupTarget::dora_indicators},
    };
    const std::string& text = shownText();
    for (const auto& t : kTargets)
        if (t.lesson == current_tut && text.find(t.words) != std::string::npos) return t.target;
    return PopupTarget::none;
}

void TutorialController::resizePopupPanel(float num) {
    popup_extra_ += num;
    layoutFor(screen_);
}

void TutorialController::resetPopupPanelLocation() {
    popup_extra_ = 0;
    layoutFor(screen_);
}

void TutorialController::shiftNextRoundButtonDown(float shift) {
    next_round_shift_ += shift;
    ui->moveControl(RoundControl::next_round, {0, shift * scale_});
}

void TutorialController::moveTutorialToBottom() {
    // The popup is this controller's panel.
    if (!tut_popup) return;
    tut_popup->setAnchoredPosition({bottom_pos.x * scale_, bottom_pos.y * scale_});
}

}  // namespace riichi
