// UIController: the widgets and where they sit. Everything is placed by anchors, so
// a turned screen only needs layoutFor() with its new size; sizes are design pixels
// of a 1920 x 1080 screen times scale_ (the end-of-round texts follow the screen's
// width instead, as their font sizes do).
//
// Sections: the tree, the table-side controls, the panels.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/ui_canvas.hpp"
#include "presentation/palette.hpp"
#include "presentation/table_toggles.hpp"
#include "presentation/ui_build.hpp"
#include "presentation/ui_controller.hpp"
#include "presentation/waits_view.hpp"
#include "table/player_controller.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace {

using engine::ui::Button;
using engine::ui::Color;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::TextAlign;
using engine::ui::TextVerticalAlign;
using engine::ui::UiNode;
using engine::ui::Vec2;
using ui_build::addPanel;
using ui_build::pin;
using ui_build::px;

// The look: dark translucent panels, a light card for the end-of-round texts (they are
// drawn in dark grey), warm white ink on the dark panels.
const Color kPanel = palette::panel(0.72f);
const Color kSolidPanel{0.05f, 0.07f, 0.08f, 0.95f};
const Color kScrim{0.0f, 0.0f, 0.0f, 0.45f};
const Color kCard = palette::kCard;
const Color kInk = palette::kInk;
const Color kDarkInk = palette::kDarkInk;
const Color kCountPage{0.07f, 0.09f, 0.10f, 0.98f};
const Color kBanner{0.55f, 0.10f, 0.08f, 0.92f};
const Color kBannerInk = palette::kBannerInk;

Button::Colors plainColors(uint32_t base) {
    return palette::flatButton(base);
}

Button::Colors faceColors() {
    // Faces carry their own colour; the states only shade them.
    Button::Colors c;
    c.normal = Color::rgb(0xffffff);
    c.hovered = Color::rgb(0xffffff);
    c.pressed = Color::rgb(0xc8c8c8);
    c.disabled = Color::rgb(0xc8c8c8).withAlpha(0.5f);
    return c;
}

Text& addLabel(UiNode& parent, const std::string& name, const std::string& text, const Color& ink) {
    Text& t = parent.add<Text>(name, text);
    t.stretchToParent();
    t.setColor(ink);
    t.setStyle(true, false);
    t.setWrap(false);
    t.setAlignment(TextAlign::Center, TextVerticalAlign::Middle);
    return t;
}

// A tile picture on a chi shape's button; the button takes the tap.
Image& addTilePicture(UiNode& button) {
    Image& t = button.add<Image>("tile picture");
    t.setRaycastTarget(false);
    t.setShown(false);
    return t;
}

}  // namespace

// ---- the tree ----------------------------------------------------------------------------

void UIController::build() {
    buildHud();
    buildButtons();
    buildEndRoundPanel();
    buildEndMatchPanel();
    // The banner lies over the end-of-round panel, the pause panel over everything.
    banner_panel_ = &addPanel(*root_, "win_banner panel", kBanner);
    win_banner = &addLabel(*banner_panel_, "win_banner", "", kBannerInk);
    banner_panel_->setShown(false);
    buildPauseMenu();
}

void UIController::buildHud() {
    for (size_t i = 0; i < 4; ++i) {
        Image& panel = addPanel(*root_, "score panel " + std::to_string(i), kPanel);
        panel_score_texts[i] = &addLabel(panel, "panel score " + std::to_string(i),
                                         panelLabel(static_cast<int32_t>(i)), kInk);
        panel_score_texts[i]->setStyle(false, false);
        score_panels_[i] = &panel;
    }

    Image& winds = addPanel(*root_, "winds", kPanel);
    wind_box_ = &winds;
    addLabel(winds, "round wind caption", "ROUND", kInk);
    addLabel(winds, "seat wind caption", "SEAT", kInk);
    table_wind_image = &winds.add<Image>("round wind", sprite_east);
    seat_wind_image = &winds.add<Image>("seat wind", sprite_east);
    Image& tooltip = addPanel(winds, "wind tooltip", Color{0.02f, 0.03f, 0.04f, 0.9f});
    Text& name = addLabel(tooltip, "wind name", "", kInk);
    tooltip.setShown(false);
    for (WindMouseOver* hover : {&seat_wind_hover, &table_wind_hover}) {
        hover->mouseover_text = &name;
        hover->box = &tooltip;
    }
    table_wind_hover.is_table_wind = true;
    table_wind_hover.attachTo(*table_wind_image);
    seat_wind_hover.attachTo(*seat_wind_image);

    buildTableInfo();

    indicator_box_ = &root_->add<UiNode>("indicators");
    Image& furiten = addPanel(*indicator_box_, "furiten", Color{0.62f, 0.12f, 0.10f, 0.9f});
    addLabel(furiten, "furiten label", "FURITEN", kInk);
    Image& no_yaku = addPanel(*indicator_box_, "valid no yaku", Color{0.70f, 0.45f, 0.05f, 0.9f});
    addLabel(no_yaku, "valid no yaku label", "NO YAKU", kInk);
    furiten_go = &furiten;
    valid_no_yaku_go = &no_yaku;
    furiten.setShown(false);
    no_yaku.setShown(false);
}

void UIController::buildButtons() {
    call_row_ = &root_->add<UiNode>("call row");
    win_button = &call_row_->add<Button>("win_button");
    win_button->setColors(faceColors());
    win_button->setPicture(tsumo);
    win_button_label_ = &addLabel(*win_button, "win label", "TSUMO", kInk);
    win_button->onClick().add([this] {
        if (plc) plc->delayWinButton();
    });
    static const char* const kCallWords[4] = {"PON", "CHI", "KAN", "RIICHI"};
    for (size_t i = 0; i < 4; ++i) {
        Button& b = call_row_->add<Button>("call_button_go" + std::to_string(i + 1));
        b.setColors(faceColors());
        b.setPicture(call_sprites[i]);
        call_labels_[i] = &addLabel(b, "call label", kCallWords[i], kInk);
        for (Image*& t : call_tiles_[i]) t = &addTilePicture(b);
        const int n = static_cast<int>(i) + 1;
        b.onClick().add([this, n] { callButton(n); });
        call_button_gos[i] = &b;
    }
    for (size_t i = 0; i < more_chi_buttons_.size(); ++i) {
        Button& b = call_row_->add<Button>("chi_shape_button" + std::to_string(i + 2));
        b.setColors(faceColors());
        b.setPicture(call_sprites[static_cast<size_t>(ButtonCall::chi)]);
        for (Image*& t : more_chi_tiles_[i]) t = &addTilePicture(b);
        const int shape = static_cast<int>(i) + 2;
        b.onClick().add([this, shape] { takeChiShape(shape); });
        b.setShown(false);
        more_chi_buttons_[i] = &b;
    }
    call_row_note_ = &root_->add<Text>("call row note", "");
    call_row_note_->setColor(kInk);
    call_row_note_->setStyle(true, false);
    call_row_note_->setWrap(false);
    call_row_note_->setAlignment(TextAlign::Right, TextVerticalAlign::Bottom);
    call_row_note_->setShown(false);
    notice_panel_ = &addPanel(*root_, "notice", kSolidPanel);
    notice_text_ = &addLabel(*notice_panel_, "notice text", "", kInk);
    notice_text_->setStyle(false, false);
    notice_panel_->setShown(false);
    decline_win_button = &call_row_->add<Button>("decline_win_button");
    decline_win_button->setColors(plainColors(palette::kDecline));
    addLabel(*decline_win_button, "pass label", "PASS", kInk);
    decline_win_button->onClick().add([this] {
        if (plc) plc->declineWin();
    });
    riichi_cancel_button = &call_row_->add<Button>("riichi_cancel_button");
    riichi_cancel_button->setColors(plainColors(0x3b4045));
    addLabel(*riichi_cancel_button, "cancel label", "CANCEL", kInk);
    riichi_cancel_button->onClick().add([this] { cancelRiichiChoice(); });
    riichi_cancel_button->setShown(false);
    decline_call_button_go = &call_row_->add<Button>("decline_call_button");
    decline_call_button_go->setColors(plainColors(palette::kDecline));
    addLabel(*decline_call_button_go, "pass label", "PASS", kInk);
    decline_call_button = decline_call_button_go;
    decline_call_button->onClick().add([this] {
        if (plc && plc->marked_hand) plc->declineAvailableCall();
    });
    for (Button* b : call_button_gos) b->setShown(false);
    for (Button* b : {win_button, decline_win_button, decline_call_button_go}) b->setShown(false);

    pause_button_ = &root_->add<Button>("pause_button");
    pause_button_->setColors(plainColors(palette::kSlate));
    addLabel(*pause_button_, "pause label", "II", kInk);
    pause_button_->onClick().add([this] {
        if (tc && !tc->view().looking_at_main_menu && tc->view().unpause_allowed) tc->togglePause();
    });
    camera_button_ = &root_->add<Button>("camera_button");
    camera_button_->setColors(plainColors(palette::kSlate));
    addLabel(*camera_button_, "camera label", "VIEW", kInk);
    camera_button_->onClick().add([this] { toggleZoomCamera(); });
    camera_button_->setShown(false);
    // Rounds go on by themselves while this is lit: the end-of-round panel presses its
    // buttons after auto_next_round_time, as the tutorials' timed advance does.
    auto_button_ = &root_->add<Button>("auto_next_round_button");
    auto_button_->setColors(plainColors(palette::kSlate));
    addLabel(*auto_button_, "auto label", "AUTO", kInk);
    auto_button_->onClick().add([this] {
        auto_next_round_enabled = !auto_next_round_enabled;
        auto_button_->setColors(
            plainColors(auto_next_round_enabled ? palette::kJade : palette::kSlate));
        // Switched on while a round's end is open: it goes on from there.
        if (auto_next_round_enabled && end_round_menu_go && end_round_menu_go->shown())
            autoNextRound();
    });
}

void UIController::buildEndRoundPanel() {
    Image& frame = addPanel(*root_, "end_round_menu", kPanel);
    // The open panel takes the pointer, so a tap on it never reaches the table.
    frame.setRaycastTarget(true);
    end_round_menu_go = &frame;
    end_round_card_ = &addPanel(frame, "end_round_card", kCard);

    score_menu = &end_round_card_->add<UiNode>("score_menu");
    score_menu->stretchToParent();
    lines_ = &score_menu->add<UiNode>("lines");
    lines_->stretchToParent();
    sprite_hand_panel_tr = &score_menu->add<UiNode>("sprite_hand_panel");
    round_facts_ = &score_menu->add<UiNode>("round_facts");
    score_button_go = &score_menu->add<Button>("score_button");
    score_button_go->setColors(plainColors(palette::kGo));
    score_button_text_ = &addLabel(*score_button_go, "score label", "SCORE", kInk);
    score_button_go->onClick().add([this] {
        if (!winners_to_show_.empty()) {
            showNextWinner();
            return;
        }
        scoreAndAnimateHands();
        // The second page shows the count.
        score_menu->setShown(false);
        next_round_menu->setShown(true);
    });
    descriptions_ = &score_menu->add<UiNode>("descriptions");
    descriptions_->stretchToParent();

    // The count's colours (lime, red, yellow) need a dark page under them.
    next_round_menu = &addPanel(*end_round_card_, "next_round_menu", kCountPage);
    next_round_menu->stretchToParent();
    scores_title_ = &addLabel(*next_round_menu, "scores title", "SCORES", kInk);
    static const char* const kNames[4] = {"score_text 0", "score_text 1", "score_text 2",
                                          "score_text 3"};
    for (size_t i = 0; i < 4; ++i) {
        Text& t = next_round_menu->add<Text>(kNames[i]);
        t.setColor(kInk);
        t.setWrap(false);
        score_texts[i] = &t;
    }
    clearScores();
    next_round_button_go = &next_round_menu->add<Button>("next_round_button");
    next_round_button_go->setColors(plainColors(palette::kNext));
    next_round_button = next_round_button_go;
    next_round_button->onClick().add([this] { pressNextRoundButton(); });
    next_round_button_text =
        &addLabel(*next_round_button_go, "next round label", "NEXT ROUND", kInk);
    next_round_menu->setShown(false);
    frame.setShown(false);
}

void UIController::buildEndMatchPanel() {
    Image& frame = addPanel(*root_, "match_end_menu", kPanel);
    frame.setRaycastTarget(true);
    match_end_menu_go = &frame;
    Image& card = addPanel(frame, "match_end_card", kCard);
    match_end_title_ = &addLabel(card, "match end title", "MATCH OVER", kDarkInk);
    match_end_rules_ = &addLabel(card, "match end rules", "", kDarkInk);
    for (size_t i = 0; i < 4; ++i) {
        Text& t = card.add<Text>("match_end_score " + std::to_string(i));
        t.setColor(kDarkInk);
        t.setWrap(false);
        t.setAlignment(TextAlign::Center, TextVerticalAlign::Middle);
        match_end_score_texts[i] = &t;
    }
    match_points_chart = &card.add<engine::ui::LineChart>("match_points_chart");
    match_points_chart->setInkColor(kDarkInk);
    match_points_chart->setValueFormat([](double v) {
        return std::to_string(static_cast<long long>(std::lround(v / 1000))) + "k";
    });
    match_points_chart->setEmptyText("");
    match_end_button_ = &card.add<Button>("main_menu_button");
    match_end_button_->setColors(plainColors(palette::kNext));
    addLabel(*match_end_button_, "main menu label", "MAIN MENU", kInk);
    match_end_button_->onClick().add([this] { leaveMatch(); });
    play_again_button_ = &card.add<Button>("play_again_button");
    play_again_button_->setColors(plainColors(palette::kGo));
    addLabel(*play_again_button_, "play again label", "PLAY AGAIN", kInk);
    play_again_button_->onClick().add([this] { playAgain(); });
    frame.setShown(false);
}

void UIController::buildPauseMenu() {
    Image& scrim = addPanel(*root_, "pause_menu", kScrim);
    scrim.stretchToParent();
    scrim.setRaycastTarget(true);
    pause_menu_go = &scrim;
    Image& card = addPanel(scrim, "pause card", kSolidPanel);
    addLabel(card, "pause title", "PAUSED", kInk);
    Button& resume = card.add<Button>("resume_button");
    resume.setColors(plainColors(palette::kGo));
    addLabel(resume, "resume label", "RESUME", kInk);
    resume.onClick().add([this] {
        if (tc) tc->unpause();
    });
    Button& leave = card.add<Button>("leave_match_button");
    leave.setColors(plainColors(palette::kLeave));
    addLabel(leave, "leave label", "LEAVE MATCH", kInk);
    leave.onClick().add([this] { leaveMatch(); });
    scrim.setShown(false);
}

void UIController::layoutFor(Vec2 size) {
    if (size.x <= 0 || size.y <= 0) return;
    screen_ = size;
    ratio_ = ui_build::pixelRatioOf(*root_);
    scale_ = portrait() ? std::min(size.x / 1080.0f, size.y / 1920.0f)
                        : std::min(size.x / 1920.0f, size.y / 1080.0f);
    // The end-of-round texts scale with the width alone (integer font sizes).
    const int w = static_cast<int>(size.x);
    yaku_text_font_size = w * 80 / 1920;
    description_font_size = w * 60 / 1920;
    generic_font_size = w * 80 / 1920;
    yaku_text_spacing = size.x / 1920.0f * 2.0f;
    min_text_ = std::max(ui_build::bodyTextSize(size), ui_build::minTextSize(ratio_));
    placeHud();
    placeButtons();
    placePanels();
    if (waits_view_)
        waits_view_->place(
            size, scale_,
            (portrait() ? call_row_bottom_portrait : call_row_bottom_landscape) * size.y);
    // Sideways, under the corner buttons (pause, view, auto).
    // Upright, in a row right of the human's seat panel.
    // Sideways, a column under the corner buttons, above the right seat's panel; where the
    // screen is too short for that, a row along the top between the top seat's panel and
    // the corner buttons.
    if (toggles_) {
        const auto& right = score_panels_[1]->placement();
        const auto& top = score_panels_[2]->placement();
        toggles_->place(
            size, scale_, std::max(size.x * 0.24f, seat_panel_right_ + 12 * scale_),
            corner_bottom_ + 16 * scale_,
            size.y / 2 + right.anchored_position.y - right.size_delta.y / 2 - 12 * scale_,
            top.anchored_position.x + top.size_delta.x + 12 * scale_,
            size.x - corner_left_ - 12 * scale_);
    }
    placeCallOuts();
    info_k_ = 0;  // the centre panel is placed again on the next frame
}

// ---- the table-side controls ---------------------------------------------------------------

void UIController::placeHud() {
    const float s = scale_;
    const float m = 24 * s;
    // Each group keeps its smallest part to a finger's or an eye's size: the corner
    // buttons 44 CSS pixels, the winds' captions, the seat panels' and the badges' texts
    // 12, however small the screen's scale makes the rest.
    const float bs = floorScale(96, ui_build::kMinControlCss);
    const float ws = floorScale(20, ui_build::kMinTextCss);
    const float ps = floorScale(24, ui_build::kMinTextCss);
    const float is = floorScale(28, ui_build::kMinTextCss);
    // The winds in the top-left corner: the round's, then the seat's, each over its caption.
    const float pic_w = 66 * ws, pic_h = 88 * ws, cap_h = 30 * ws, pad = 12 * ws;
    const float box_w = pad * 3 + pic_w * 2, box_h = pad * 2 + pic_h + cap_h;
    corner_bottom_ = m + 96 * bs;
    corner_left_ = m + 392 * bs;  // from the right edge

    // Seat 0 sits at the bottom (its panel in the corner, clear of the hand), 1 at the
    // right, 2 at the top, 3 at the left. The top seat's hand runs along the top edge of
    // a landscape screen: its panel sits beside the winds instead. A phone held upright
    // shows the side seats' hands at the screen's edges: their panels go above the
    // table, under the corner controls, the top seat's between them where the corner
    // controls leave it no room.
    const float gap = 12 * s;
    float panel_w = 212 * ps, panel_h = 96 * ps;
    Vec2 anchors[4] = {{0.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}};
    Vec2 offsets[4] = {{m, m}, {-m, 0}, {0, -m}, {m, 0}};
    if (portrait()) {
        const float row_2 = -(2 * m + std::max(box_h, 96 * bs));
        panel_w = std::min(panel_w, (screen_.x - 2 * m - 2 * gap) / 3);
        anchors[1] = {1, 1};
        offsets[1] = {-m, row_2};
        anchors[3] = {0, 1};
        offsets[3] = {m, row_2};
        const float corner_w = 392 * bs;  // the three corner buttons and their gaps
        if (screen_.x / 2 - panel_w / 2 - gap < m + box_w ||
            screen_.x / 2 + panel_w / 2 + gap > screen_.x - m - corner_w)
            offsets[2] = {0, row_2};
    } else {
        anchors[2] = {0, 1};
        offsets[2] = {2 * m + box_w, -m};
    }
    seat_panel_right_ = m + panel_w;
    for (size_t i = 0; i < 4; ++i) {
        pin(*score_panels_[i], anchors[i], anchors[i], offsets[i], {panel_w, panel_h});
        score_panels_[i]->setCornerRadius(16 * ps);
        placeSeatPanel(i, ps);
    }

    pin(*wind_box_, {0, 1}, {0, 1}, {m, -m}, {box_w, box_h});
    static_cast<Image*>(wind_box_)->setCornerRadius(16 * ws);
    for (int k = 0; k < 2; ++k) {
        Image* pic = k == 0 ? table_wind_image : seat_wind_image;
        const float x = pad + static_cast<float>(k) * (pic_w + pad);
        pin(*pic, {0, 1}, {0, 1}, {x, -pad}, {pic_w, pic_h});
        UiNode* caption = wind_box_->findChild(k == 0 ? "round wind caption" : "seat wind caption");
        pin(*caption, {0, 1}, {0, 1}, {x - pad / 2, -pad - pic_h}, {pic_w + pad, cap_h});
        static_cast<Text*>(caption)->setFontSize(textPx(20 * ws));
    }
    UiNode* tooltip = wind_box_->findChild("wind tooltip");
    pin(*tooltip, {0, 0}, {0, 1}, {0, -8 * ws}, {300 * ws, 52 * ws});
    static_cast<Image*>(tooltip)->setCornerRadius(12 * ws);
    static_cast<Text*>(tooltip->findChild("wind name"))->setFontSize(textPx(26 * ws));

    // The indicators above the human's score panel.
    pin(*indicator_box_, {0, 0}, {0, 0}, {m, m + panel_h + 12 * s}, {210 * is, 124 * is});
    for (int k = 0; k < 2; ++k) {
        auto* badge = static_cast<Image*>(k == 0 ? furiten_go : valid_no_yaku_go);
        pin(*badge, {0, 0}, {0, 0}, {0, static_cast<float>(k) * 62 * is}, {210 * is, 52 * is});
        badge->setCornerRadius(14 * is);
        static_cast<Text*>(badge->child(0))->setFontSize(textPx(28 * is));
    }

    pin(*pause_button_, {1, 1}, {1, 1}, {-m, -m}, {96 * bs, 96 * bs});
    pause_button_->setCornerRadius(20 * bs);
    static_cast<Text*>(pause_button_->child(0))->setFontSize(textPx(40 * bs));
    pin(*camera_button_, {1, 1}, {1, 1}, {-m - 112 * bs, -m}, {132 * bs, 96 * bs});
    camera_button_->setCornerRadius(20 * bs);
    static_cast<Text*>(camera_button_->child(0))->setFontSize(textPx(32 * bs));
    pin(*auto_button_, {1, 1}, {1, 1}, {-m - 260 * bs, -m}, {132 * bs, 96 * bs});
    auto_button_->setCornerRadius(20 * bs);
    static_cast<Text*>(auto_button_->child(0))->setFontSize(textPx(32 * bs));
}

void UIController::placeButtons() {
    // The call row: bottom right, above the hand; arrangeCallRow packs what is shown.
    const float bottom =
        (portrait() ? call_row_bottom_portrait : call_row_bottom_landscape) * screen_.y;
    const float cs = floorScale(112, ui_build::kMinControlCss);
    pin(*call_row_, {1, 0}, {1, 0}, {-24 * scale_, bottom}, {screen_.x - 48 * scale_, 120 * cs});
    const int label = textPx(40 * cs);
    for (Text* t : call_labels_) t->setFontSize(label);
    win_button_label_->setFontSize(textPx(48 * cs));
    for (Button* b : {decline_win_button, decline_call_button_go, riichi_cancel_button})
        static_cast<Text*>(b->child(0))->setFontSize(label);
    call_row_h_ = 112 * cs * 1.1f;  // one row, the win button's height
    arrangeCallRow();
}

void UIController::arrangeCallRow() {
    if (!call_row_) return;
    // Right to left: the pass buttons outermost, then the calls, the win button first.
    std::vector<Button*> row;
    for (Button* b :
         {win_button, call_button_gos[0], call_button_gos[1], call_button_gos[2],
          call_button_gos[3], decline_win_button, riichi_cancel_button, decline_call_button_go}) {
        if (b && b->shown()) row.push_back(b);
        // The other chi shapes follow the first.
        if (chi_button_ >= 0 && b == call_button_gos[static_cast<size_t>(chi_button_)])
            for (Button* more : more_chi_buttons_)
                if (more->shown()) row.push_back(more);
    }
    const float s = scale_;
    const float cs = floorScale(112, ui_build::kMinControlCss);
    const float gap = 16 * s, height = 112 * cs;
    const float avail = call_row_->placement().size_delta.x;
    const float narrowest = ui_build::minControlSize(ratio_);
    // Five across must fit a phone held upright (the win button counts a third more);
    // where they would be narrower than a finger, the rest go on a row above.
    const bool has_win = !row.empty() && row.front() == win_button;
    const auto across = [&](size_t count) {
        const float n = static_cast<float>(std::max<size_t>(count, 5)) + (has_win ? 0.3f : 0);
        return std::min(236 * cs, (avail - gap * (n - 1)) / n);
    };
    float top = 0;  // the row's height above its bottom, in pixels
    size_t per_row = row.size();
    while (per_row > 1 && across(per_row) < narrowest) --per_row;
    const float width = across(per_row);
    float x = 0, y = 0;
    size_t in_row = 0;
    for (size_t i = row.size(); i-- > 0;) {
        Button* b = row[i];
        if (in_row == per_row) {
            in_row = 0;
            x = 0;
            y += height * 1.1f + gap;
        }
        const bool big = b == win_button;
        const float bw = big ? width * 1.3f : width;
        const float bh = big ? height * 1.1f : height;
        pin(*b, {1, 0}, {1, 0}, {-x, y}, {bw, bh});
        b->setCornerRadius(24 * cs);
        placeShapeTiles(*b, {bw, bh});
        top = std::max(top, y + bh);
        x += bw + gap;
        ++in_row;
    }
    // The caption sits over the row's right end, the notice over its middle.
    const Vec2 at = call_row_->placement().anchored_position;
    const float note_h = static_cast<float>(textPx(36 * s)) * 1.3f;
    pin(*call_row_note_, {1, 0}, {1, 1}, {at.x, at.y + top + gap + note_h},
        {call_row_->placement().size_delta.x, note_h});
    call_row_note_->setFontSize(textPx(36 * s));
    notice_base_ =
        at.y + (row.empty() ? 0 : top + gap) + (call_row_note_->shown() ? note_h + gap : 0);
    placeNotice();
}

void UIController::placeShapeTiles(Button& b, Vec2 size) {
    // Three tiles side by side, as tall as the button allows (tiles are 3 by 4).
    std::array<Image*, 3>* tiles = nullptr;
    for (size_t i = 0; i < call_button_gos.size(); ++i)
        if (&b == call_button_gos[i]) tiles = &call_tiles_[i];
    for (size_t i = 0; i < more_chi_buttons_.size(); ++i)
        if (&b == more_chi_buttons_[i]) tiles = &more_chi_tiles_[i];
    if (!tiles) return;
    const float th = std::min(size.y * 0.8f, size.x * 0.9f / 3 * 4 / 3);
    const float tw = th * 3 / 4;
    for (size_t k = 0; k < 3; ++k)
        pin(*(*tiles)[k], {0.5f, 0.5f}, {0.5f, 0.5f}, {(static_cast<float>(k) - 1) * tw, 0},
            {tw * 0.96f, th});
}

void UIController::placeNotice() {
    if (!notice_panel_) return;
    const float s = scale_;
    const int size = textPx(36 * s);
    // As wide as the text needs (measured by the canvas's font), on two lines where the
    // screen is narrower.
    const engine::ui::UiCanvas* canvas = root_->canvas();
    const std::string& text = notice_text_->text();
    const float text_w = canvas ? engine::ui::preferredTextSize(engine::ui::parseRichText(text),
                                                                canvas->font(), size, std::nullopt)
                                      .x
                                : static_cast<float>(size) * 0.6f * static_cast<float>(text.size());
    const float line = static_cast<float>(size) * 1.3f;
    const float room = screen_.x - 48 * s - 2 * line;
    const bool two = text_w > room;
    const float w = (two ? room : text_w) + 2 * line;
    const float h = line * (two ? 2.4f : 1.4f);
    pin(*notice_panel_, {0.5f, 0}, {0.5f, 0}, {0, notice_base_ + 12 * s}, {w, h});
    notice_panel_->setCornerRadius(line * 0.7f);
    notice_text_->setFontSize(size);
    notice_text_->setWrap(two);
    notice_text_->setSizeDelta({-2 * line, 0});
}

// ---- the panels ------------------------------------------------------------------------------

void UIController::placePanels() {
    const float s = scale_;
    const float m = 24 * s;
    const float w = screen_.x;
    const float banner_h = 112 * s;

    // The end-of-round panel fills the screen but for a margin and the banner's upper half.
    auto* frame = static_cast<Image*>(end_round_menu_go);
    frame->setAnchors({0, 0}, {1, 1});
    frame->setPivot({0.5f, 0.5f});
    frame->setAnchoredPosition({0, -(banner_h / 2) / 2});
    frame->setSizeDelta({-2 * m, -2 * m - banner_h / 2});
    frame->setCornerRadius(28 * s);
    end_round_card_->stretchToParent();
    end_round_card_->setSizeDelta({-20 * s, -20 * s});
    end_round_card_->setCornerRadius(22 * s);
    static_cast<Image*>(next_round_menu)->setCornerRadius(22 * s);
    const float card_h = screen_.y - 2 * m - banner_h / 2 - 20 * s;
    const float card_w = w - 2 * m - 20 * s;
    card_w_ = card_w;
    card_h_ = card_h;

    // The banner straddles the panel's top edge.
    // Clear of the wind pictures and the pause button in the corners.
    const float banner_w = std::min({card_w, 1000 * s, w - 2 * (m + 176 * s)});
    pin(*banner_panel_, {0.5f, 1}, {0.5f, 0.5f}, {0, -m - banner_h / 2}, {banner_w, banner_h});
    banner_panel_->setCornerRadius(banner_h / 2);
    win_banner->setFontSize(px(60 * s));

    // Page one: the columns start under the banner; the tile row lies along the bottom.
    const float header = banner_h / 2 + 30 * s;
    col_1_start_x_ = 60 * s;
    col_2_start_x_ = portrait() ? col_1_start_x_ : card_w * 0.46f;
    col_start_y_ = (1 - anchor_offset) * card_h - header - static_cast<float>(generic_font_size);
    const float row_h = 1164.1f / 14.0f * 2.0f * w / 1920.0f + 30 * w / 1920.0f;
    sprite_hand_panel_tr->setAnchors({0, 0}, {1, 0});
    sprite_hand_panel_tr->setPivot({0, 0});
    sprite_hand_panel_tr->setAnchoredPosition({0, 0});
    sprite_hand_panel_tr->setSizeDelta({0, row_h});
    const Vec2 button{std::min(360 * s, card_w * 0.4f),
                      std::max(108 * s, ui_build::minControlSize(ratio_))};
    pin(*score_button_go, {1, 0}, {1, 0}, {-30 * s, row_h + 16 * s}, button);
    // The dora and honba strip: left of the score button in one row, or above it on a
    // narrow card, where it may take two (its texts are no smaller than the menus').
    const float facts_row_h = std::max(84 * s, static_cast<float>(min_text_) * 2);
    const float beside = card_w - button.x - 30 * s - 2 * 60 * s;
    const bool facts_beside = beside >= 700 * s;
    facts_rows_ = facts_beside ? 1 : 2;
    const float facts_h = facts_row_h * static_cast<float>(facts_rows_);
    round_facts_->setAnchors({0, 0}, {0, 0});
    round_facts_->setPivot({0, 0});
    round_facts_->setAnchoredPosition({60 * s, facts_beside
                                                   ? row_h + 16 * s + (button.y - facts_h) / 2
                                                   : row_h + 16 * s + button.y + 10 * s});
    round_facts_->setSizeDelta({facts_beside ? beside : card_w - 2 * 60 * s, facts_h});
    column_floor_ = row_h + 16 * s + button.y + 12 * s + (facts_beside ? 0 : facts_h + 10 * s);
    score_button_go->setCornerRadius(26 * s);
    score_button_text_->setFontSize(panelSize(px(46 * s)));

    // Page two: the four counts, two by two (one above the other on a phone held upright).
    pin(*scores_title_, {0.5f, 1}, {0.5f, 1}, {0, -header + 20 * s}, {card_w, 70 * s});
    scores_title_->setFontSize(panelSize(px(52 * s)));
    // A phone held upright has the room for larger counts, one under the other.
    const int count_size = std::max(generic_font_size, px(64 * s));
    const float line = static_cast<float>(count_size) * 1.25f;
    const float cell_h = line * (portrait() ? 2.6f : 2.2f);
    for (size_t i = 0; i < 4; ++i) {
        Text& t = *score_texts[i];
        t.setFontSize(count_size);
        const float col = portrait() ? 0.0f : static_cast<float>(i % 2);
        const float row =
            portrait()
                ? static_cast<float>(i)
                : static_cast<float>(i / 2);  // NOLINT(bugprone-integer-division): whole rows
        const float cell_w = portrait() ? card_w - 120 * s : card_w / 2 - 120 * s;
        pin(t, {0, 1}, {0, 1}, {60 * s + col * card_w / 2, -header - 90 * s - row * cell_h},
            {cell_w, cell_h});
    }
    pin(*next_round_button_go, {0.5f, 0}, {0.5f, 0}, {0, 40 * s}, button);
    next_round_button_go->setCornerRadius(26 * s);
    next_round_button_text->setFontSize(panelSize(px(46 * s)));
    placeEndMatchPanel(button);

    // The pause panel.
    // Its buttons a finger's size however small the screen.
    const float ks = std::min(floorScale(112, ui_build::kMinControlCss), (w - 2 * m) / 640);
    UiNode* pause_card = pause_menu_go->child(0);
    pin(*pause_card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {std::min(w - 2 * m, 640 * ks), 520 * ks});
    static_cast<Image*>(pause_card)->setCornerRadius(28 * ks);
    auto* title = static_cast<Text*>(pause_card->child(0));
    pin(*title, {0.5f, 1}, {0.5f, 1}, {0, -40 * ks}, {560 * ks, 90 * ks});
    title->setFontSize(textPx(64 * ks));
    for (int k = 1; k <= 2; ++k) {
        auto* b = static_cast<Button*>(pause_card->child(k));
        pin(*b, {0.5f, 1}, {0.5f, 1}, {0, -160 * ks - static_cast<float>(k - 1) * 140 * ks},
            {440 * ks, 112 * ks});
        b->setCornerRadius(26 * ks);
        static_cast<Text*>(b->child(0))->setFontSize(textPx(44 * ks));
    }
}

void UIController::placeEndMatchPanel(Vec2 button) {
    // A centred card, laid out from the top down: the title, the four placement lines,
    // then the points chart under them when upright (beside them on a wide screen); the
    // buttons along its bottom.
    const float s = scale_;
    const float m = 24 * s;
    const bool wide = !portrait();
    auto* frame = static_cast<Image*>(match_end_menu_go);
    const Vec2 size{std::min(screen_.x - 2 * m, (wide ? 1800 : 1100) * s),
                    std::min(screen_.y - 2 * m, (wide ? 860 : 1500) * s)};
    pin(*frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    frame->setCornerRadius(28 * s);
    UiNode* card = frame->child(0);
    card->stretchToParent();
    card->setSizeDelta({-20 * s, -20 * s});
    static_cast<Image*>(card)->setCornerRadius(22 * s);
    float y = -40 * s;
    pin(*match_end_title_, {0.5f, 1}, {0.5f, 1}, {0, y}, {size.x - 40 * s, 90 * s});
    match_end_title_->setFontSize(panelSize(px(64 * s)));
    y -= 96 * s;
    pin(*match_end_rules_, {0.5f, 1}, {0.5f, 1}, {0, y},
        {size.x - 40 * s, std::max(50 * s, static_cast<float>(min_text_) * 1.5f)});
    match_end_rules_->setFontSize(panelSize(px(36 * s)));
    y -= 84 * s;
    const float lines_w = wide ? size.x * 0.42f : size.x - 80 * s;
    const float anchor_x = wide ? 0.0f : 0.5f;
    for (size_t i = 0; i < 4; ++i) {
        pin(*match_end_score_texts[i], {anchor_x, 1}, {anchor_x, 1}, {wide ? 40 * s : 0, y},
            {lines_w, std::max(90 * s, static_cast<float>(min_text_) * 1.5f)});
        y -= std::max(100 * s, static_cast<float>(min_text_) * 1.6f);
    }
    fitMatchEndLines();
    const float chart_top = wide ? 190 * s : 10 * s - y;
    const float chart_bottom = 180 * s;  // over the buttons
    const float chart_left = wide ? lines_w + 70 * s : 40 * s;
    match_points_chart->setAnchors({0, 0}, {1, 1});
    match_points_chart->setPivot({0, 0});
    match_points_chart->setAnchoredPosition({chart_left, chart_bottom});
    match_points_chart->setSizeDelta({-chart_left - 40 * s, -chart_top - chart_bottom});
    match_points_chart->setFontSize(std::max(13, px(30 * s)));
    match_points_chart->setLineWidth(std::max(2.0f, 4 * s));
    // MAIN MENU and PLAY AGAIN side by side, one size.
    const Vec2 match_button{std::min(button.x, (size.x - 100 * s) / 2), button.y};
    const float half_gap = 15 * s + match_button.x / 2;
    for (Button* b : {match_end_button_, play_again_button_}) {
        const float x = b == match_end_button_ ? -half_gap : half_gap;
        pin(*b, {0.5f, 0}, {0.5f, 0}, {x, 40 * s}, match_button);
        b->setCornerRadius(26 * s);
        static_cast<Text*>(b->child(0))->setFontSize(panelSize(px(40 * s)));
    }
}

void UIController::fitMatchEndLines() {
    // As large as the card's width lets the longest line be, down to the menus' body text.
    const float s = scale_;
    const engine::ui::FontMetrics* font = lineFont();
    int size = panelSize(px((portrait() ? 54 : 46) * s));
    if (font) {
        float widest = 0, box = 0;
        for (const Text* t : match_end_score_texts) {
            widest = std::max(
                widest, engine::ui::preferredTextSize(t->richText(), *font, size, std::nullopt).x);
            box = t->placement().size_delta.x;
        }
        if (widest > box && widest > 0)
            size = panelSize(static_cast<int>(static_cast<float>(size) * box / widest));
    }
    for (Text* t : match_end_score_texts) t->setFontSize(size);
}

}  // namespace riichi
