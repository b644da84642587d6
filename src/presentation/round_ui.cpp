// UIController: the screen during a round.
//
// Sections: the human's controls, indicators and banner, winds, scores and records,
// cameras.
#include <algorithm>

#include "engine/log.hpp"
#include "presentation/score_animator.hpp"
#include "presentation/sprite_hand.hpp"
#include "presentation/ui_controller.hpp"
#include "table/player_controller.hpp"
#include "table/player_hand.hpp"
#include "table/table_services.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace {
constexpr float kRiichiChoiceDim = 0.6f;  // as the offer's dimming
// Nine terminals ends the round: the button says so.
const char* const kCallWords[5] = {"PON", "CHI", "KAN", "RIICHI", "9 TERMINALS"};
}  // namespace

// ---- the human's controls --------------------------------------------------------------------

void UIController::enableCallButton(const std::vector<ButtonCall>& calls) {
    if (calls.empty()) return;
    if (decline_call_button_go) decline_call_button_go->setShown(true);
    for (size_t i = 0; i < call_button_gos.size(); ++i) {
        engine::ui::Button* b = call_button_gos[i];
        if (i >= calls.size()) {
            // A shorter offer than the last one: the buttons past it go.
            if (b) b->setShown(false);
            call_bindings_[i].reset();
            continue;
        }
        if (!b) {
            engine::debugLog("Could not add CallButton");
            continue;
        }
        const auto kind = static_cast<size_t>(calls[i]);
        if (kind >= call_sprites.size() || call_sprites[kind].empty()) {
            engine::debugLog("Could not find image attached to call_button_gos");
            continue;
        }
        b->setShown(true);
        call_bindings_[i] = calls[i];
        b->setPicture(call_sprites[kind]);
        if (call_labels_[i]) call_labels_[i]->setText(kCallWords[kind]);
    }
    if (calls.size() > call_button_gos.size())
        engine::debugLog("Could not add CallButton: only four call buttons");
    showChiShapes();
    arrangeCallRow();
}

void UIController::showChiShapes() {
    hideChiShapes();
    for (size_t i = 0; i < call_bindings_.size(); ++i)
        if (call_bindings_[i] == ButtonCall::chi && call_button_gos[i]->shown())
            chi_button_ = static_cast<int>(i);
    PlayerHand* hand = plc ? plc->marked_hand : nullptr;
    if (chi_button_ < 0 || !hand || !hand->stealable_discard) return;
    const int shapes = std::min(hand->numChiAvailable(hand->stealable_discard), 3);
    if (shapes < 2) return;
    for (int c = 1; c <= shapes; ++c) {
        std::vector<MahjongTileData> run{hand->stealable_discard->toData()};
        for (const MahjongTile* t : hand->giveChiPair(hand->stealable_discard, c))
            run.push_back(t->toData());
        std::sort(run.begin(), run.end(), [](const MahjongTileData& a, const MahjongTileData& b) {
            return a.getInt() < b.getInt();
        });
        const auto slot = static_cast<size_t>(c - 1);
        std::array<engine::ui::Image*, 3>& pictures =
            c == 1 ? call_tiles_[static_cast<size_t>(chi_button_)] : more_chi_tiles_[slot - 1];
        std::string names;
        for (size_t k = 0; k < pictures.size() && k < run.size(); ++k) {
            const std::string name = run[k].getShortName();
            pictures[k]->setPicture("sprites/2dtiles/" +
                                    std::to_string(SpriteHand::stringToIndex(name)));
            pictures[k]->setShown(true);
            names += (k ? " " : "") + name;
        }
        chi_shape_tiles_[slot] = names;
        if (c > 1) more_chi_buttons_[slot - 1]->setShown(true);
    }
    call_labels_[static_cast<size_t>(chi_button_)]->setShown(false);
    call_row_note_->setText("CHI: TAP THE RUN TO MAKE");
    call_row_note_->setShown(true);
}

void UIController::hideChiShapes() {
    if (chi_button_ >= 0) {
        call_labels_[static_cast<size_t>(chi_button_)]->setShown(true);
        for (engine::ui::Image* t : call_tiles_[static_cast<size_t>(chi_button_)])
            t->setShown(false);
    }
    chi_button_ = -1;
    for (size_t i = 0; i < more_chi_buttons_.size(); ++i) {
        more_chi_buttons_[i]->setShown(false);
        for (engine::ui::Image* t : more_chi_tiles_[i]) t->setShown(false);
    }
    chi_shape_tiles_ = {};
    if (call_row_note_) call_row_note_->setShown(false);
}

engine::ui::Button* UIController::chiShapeButton(int shape) const {
    if (shape < 1 || shape > 3 || chi_shape_tiles_[static_cast<size_t>(shape - 1)].empty())
        return nullptr;
    return shape == 1 ? call_button_gos[static_cast<size_t>(chi_button_)]
                      : more_chi_buttons_[static_cast<size_t>(shape - 2)];
}

int UIController::chiShapeOf(const engine::ui::Button& b) const {
    for (int c = 1; c <= 3; ++c)
        if (chiShapeButton(c) == &b) return c;
    return 0;
}

std::string UIController::chiShapeTiles(int shape) const {
    return shape < 1 || shape > 3 ? "" : chi_shape_tiles_[static_cast<size_t>(shape - 1)];
}

std::string UIController::callRowNote() const {
    return call_row_note_ && call_row_note_->shown() ? call_row_note_->text() : "";
}

void UIController::takeChiShape(int shape) {
    PlayerHand* hand = plc ? plc->marked_hand : nullptr;
    if (!hand || !hand->chi_available || shape < 1 ||
        shape > hand->numChiAvailable(hand->stealable_discard))
        return;
    hand->chi_choice = shape;
    plc->takeACall(ButtonCall::chi);
}

void UIController::disableCallButtons() {
    bool changed = chi_button_ >= 0 || riichi_choosing_;
    hideChiShapes();
    // The offer is gone (declined, or taken): so is its choice.
    riichi_choosing_ = false;
    if (riichi_cancel_button) riichi_cancel_button->setShown(false);
    for (size_t i = 0; i < call_button_gos.size(); ++i) {
        call_bindings_[i].reset();
        if (call_button_gos[i] && call_button_gos[i]->shown()) {
            call_button_gos[i]->setShown(false);
            changed = true;
        }
    }
    if (decline_call_button_go && decline_call_button_go->shown()) {
        decline_call_button_go->setShown(false);
        changed = true;
    }
    if (changed) arrangeCallRow();
}

std::optional<ButtonCall> UIController::callBinding(int n) const {
    if (n < 1 || n > 4) return std::nullopt;
    return call_bindings_[static_cast<size_t>(n - 1)];
}

void UIController::callButton(int n) {
    if (n < 1 || n > 4 || !call_button_gos[static_cast<size_t>(n - 1)]) {
        engine::debugLog("could not find call_button_go1");
        return;
    }
    const std::optional<ButtonCall> call = callBinding(n);
    if (!call || !plc || !plc->marked_hand) return;
    // The chi button stands for the lowest shape when there are several.
    if (*call == ButtonCall::chi && chi_button_ == n - 1) return takeChiShape(1);
    if (*call == ButtonCall::riichi && riichi_choosing_) return cancelRiichiChoice();
    if (*call == ButtonCall::riichi && clicky_discards_enabled && !tutorial_click_filter &&
        plc->marked_hand->riichi_available)
        return beginRiichiChoice();
    // The seat withdraws the calls not taken with it.
    plc->takeACall(*call);
}

void UIController::enableWinButton() {
    const PlayerHand* hand = plc ? plc->marked_hand : nullptr;
    if (!hand || !(hand->ron_available || hand->tsumo_available) || !win_button) return;
    const bool ron = hand->ron_available;
    const std::string& face = ron ? ron_sprite : tsumo;
    if (win_button->shown() && win_button->picture() == face) return;
    win_button->setShown(true);
    win_button->setPicture(face);
    if (win_button_label_) win_button_label_->setText(ron ? "RON" : "TSUMO");
    if (decline_win_button) decline_win_button->setShown(true);
    arrangeCallRow();
}

void UIController::disableWinButton() {
    bool changed = false;
    for (engine::ui::Button* b : {win_button, decline_win_button})
        if (b && b->shown()) {
            b->setShown(false);
            changed = true;
        }
    if (changed) arrangeCallRow();
}

void UIController::enableMobileChiScrolling() {
    engine::debugLog("Hey I'm supposed to enable chi scrolling or something?");
}

// ---- the riichi declaration -------------------------------------------------------------

void UIController::beginRiichiChoice() {
    calls_before_riichi_.clear();
    for (size_t i = 0; i < call_bindings_.size(); ++i) {
        if (call_bindings_[i] && call_button_gos[i]->shown())
            calls_before_riichi_.push_back(*call_bindings_[i]);
        // Only RIICHI (to go back) stays: the choice is the discard.
        if (call_bindings_[i] != ButtonCall::riichi) call_button_gos[i]->setShown(false);
    }
    hideChiShapes();
    decline_call_button_go->setShown(false);
    riichi_cancel_button->setShown(true);
    riichi_choosing_ = true;
    PlayerHand& hand = *plc->marked_hand;
    hand.unDimHand();
    hand.dimHand(ButtonCall::riichi, kRiichiChoiceDim);
    call_row_note_->setText("RIICHI: TAP THE TILE TO DECLARE WITH");
    call_row_note_->setShown(true);
    arrangeCallRow();
}

void UIController::cancelRiichiChoice() {
    if (!riichi_choosing_) return;
    riichi_choosing_ = false;
    riichi_cancel_button->setShown(false);
    call_row_note_->setShown(false);
    PlayerHand* hand = plc ? plc->marked_hand : nullptr;
    if (!hand || !hand->riichi_available) {
        arrangeCallRow();
        return;
    }
    hand->unDimHand();
    enableCallButton(calls_before_riichi_);
}

void UIController::chooseRiichiTile(MahjongTile& tile) {
    PlayerHand& hand = *plc->marked_hand;
    if (!hand.isRemovable(&tile)) {
        showNotice("Riichi: that discard would leave your hand not ready");
        return;
    }
    riichi_tile_ = &tile;
    // The stake is paid as the seat declares; the table then asks for this tile.
    plc->takeACall(ButtonCall::riichi);
    riichi_choosing_ = false;
    riichi_cancel_button->setShown(false);
    call_row_note_->setShown(false);
    arrangeCallRow();
}

void UIController::feedRiichiTile() {
    if (!riichi_tile_) return;
    const PlayerHand* hand = plc ? plc->marked_hand : nullptr;
    const bool held =
        hand && tc &&
        std::find(hand->tiles.begin(), hand->tiles.end(), riichi_tile_) != hand->tiles.end();
    // Declared (riichi_taken), then in riichi until it is thrown.
    const bool declaring = held && (hand->riichi_taken || (hand->riichi && !hand->auto_discard));
    if (!declaring) {
        riichi_tile_ = nullptr;
        return;
    }
    if (tc->view().state == TileController::TurnState::riichi_discard &&
        tc->view().current_turn == plc->this_player)
        plc->tile_click = riichi_tile_;
}

void UIController::showNotice(const std::string& text) {
    if (!notice_panel_) return;
    notice_text_->setText(text);
    notice_panel_->setShown(true);
    notice_left_ = notice_seconds;
    placeNotice();
}

std::string UIController::noticeText() const {
    return notice_panel_ && notice_panel_->shown() ? notice_text_->text() : "";
}

void UIController::explainRefusedTap(const MahjongTile& tile) {
    const PlayerHand* hand = plc ? plc->marked_hand : nullptr;
    if (!hand || !tc || tc->view().current_turn != plc->this_player) return;
    if (tc->view().state == TileController::TurnState::discard &&
        hand->swapForbidden(tile.toData()))
        showNotice("Not right after your call: that tile would swap it");
    else if (tc->view().state == TileController::TurnState::riichi_discard &&
             !hand->isRemovable(&tile))
        showNotice("Riichi: that discard would leave your hand not ready");
}

// ---- indicators and banner ---------------------------------------------------------------------

void UIController::enableFuritenIndicator() {
    if (furiten_go) furiten_go->setShown(true);
}

void UIController::disableFuritenIndicator() {
    if (furiten_go) furiten_go->setShown(false);
}

void UIController::enableValidNoYakuIndicator() {
    if (valid_no_yaku_go) valid_no_yaku_go->setShown(true);
}

void UIController::disableValidNoYakuIndicator() {
    if (valid_no_yaku_go) valid_no_yaku_go->setShown(false);
}

void UIController::updateWinBanner(TileValue direction) {
    // The human's wins are counted by the win itself (by tsumo or by ron), so the
    // banner counts nothing and a ron is never taken for a tsumo.
    if (!win_banner) return;
    win_banner->setText(winBannerText(direction));
    if (banner_panel_) banner_panel_->setShown(true);
}

void UIController::showPauseMenu(bool shown) {
    if (pause_menu_go) pause_menu_go->setShown(shown);
}

// ---- winds ---------------------------------------------------------------------------------

std::string UIController::windSprite(TileValue wind) const {
    switch (wind) {
        case TileValue::east:
            return sprite_east;
        case TileValue::south:
            return sprite_south;
        case TileValue::west:
            return sprite_west;
        case TileValue::north:
            return sprite_north;
        default:
            return {};
    }
}

void UIController::updateWind(TileValue seat_wind, TileValue table_wind) {
    if (const std::string seat = windSprite(seat_wind); seat_wind_image && !seat.empty())
        seat_wind_image->setPicture(seat);
    if (const std::string table = windSprite(table_wind); table_wind_image && !table.empty())
        table_wind_image->setPicture(table);
}

// ---- scores and records ----------------------------------------------------------------------

void UIController::initPanelScores(int32_t init_score) {
    for (size_t i = 0; i < 4; ++i)
        if (panel_score_texts[i])
            panel_score_texts[i]->setText(panelScoreText(static_cast<int32_t>(i), init_score));
}

void UIController::resetPanelScores() {
    initPanelScores(tc ? tc->settings().STARTING_POINTS : pd ? pd->STARTING_POINTS : 25000);
}

void UIController::clearPanelScores() {
    for (size_t i = 0; i < 4; ++i)
        if (panel_score_texts[i])
            panel_score_texts[i]->setText(panelLabel(static_cast<int32_t>(i)));
}

void UIController::setPanelScores(const std::array<int32_t, 4>& new_scores) {
    for (size_t i = 0; i < 4; ++i)
        if (panel_score_texts[i])
            panel_score_texts[i]->setText(panelScoreText(static_cast<int32_t>(i), new_scores[i]));
}

void UIController::clearScores() {
    for (size_t i = 0; i < 4; ++i)
        if (score_texts[i]) score_texts[i]->setText(panelLabel(static_cast<int32_t>(i)));
}

void UIController::animateScores(const std::array<int32_t, 4>& old_scores,
                                 const std::array<int32_t, 4>& new_scores) {
    // A count still running from an earlier call would write over this one.
    routines_->stopOwnedBy(&score_texts);
    clearScores();
    setPanelScores(new_scores);
    for (size_t i = 0; i < 4; ++i)
        if (score_texts[i])
            routines_->start(ScoreAnimator::animate_from(old_scores[i], new_scores[i],
                                                         *score_texts[i], *routines_, &score_texts),
                             &score_texts);
}

void UIController::enableScores() {
    for (engine::ui::Text* t : score_texts)
        if (t) t->setShown(true);
}

void UIController::disableScores() {
    for (engine::ui::Text* t : score_texts)
        if (t) t->setShown(false);
}

// ---- cameras -----------------------------------------------------------------------------------

namespace {
bool bothCameras(const std::array<engine::CameraPose*, 2>& cameras, const char* operation) {
    if (cameras[0] && cameras[1]) return true;
    engine::debugLog(operation, ": the table camera and the close-up camera are not both set");
    return false;
}
}  // namespace

void UIController::enableZoomCamera() {
    if (camera_button_) camera_button_->setShown(true);
    // The table asks as it is made, before the game hands the cameras in.
    zoom_requested_ = true;
    if (!cameras[0] || !cameras[1]) return;
    cameras[0]->enabled = true;
    cameras[1]->enabled = true;
    cameras[0]->showLayer(engine::kCurrentHandLayer, false);
}

void UIController::toggleZoomCamera() {
    if (!bothCameras(cameras, "toggleZoomCamera")) return;
    if (cameras[1]->enabled) {
        cameras[0]->showLayer(engine::kCurrentHandLayer, true);
        cameras[0]->enabled = true;
        cameras[1]->enabled = false;
    } else {
        cameras[0]->showLayer(engine::kCurrentHandLayer, false);
        cameras[1]->enabled = true;
        cameras[0]->enabled = true;
    }
}

void UIController::showZoomCamera() {
    if (cameras[0]) cameras[0]->showLayer(engine::kCurrentHandLayer, false);
}

void UIController::hideZoomCamera() {
    if (cameras[0]) cameras[0]->showLayer(engine::kCurrentHandLayer, true);
}

void UIController::disableBigHandCamera() {
    if (!bothCameras(cameras, "disableBigHandCamera")) return;
    cameras[0]->enabled = true;
    cameras[1]->enabled = false;
}

void UIController::updateSelectedCamera() {
    if (selected_camera < 0 || selected_camera >= static_cast<int32_t>(cameras.size()))
        selected_camera = 0;
    for (size_t i = 0; i < cameras.size(); ++i)
        if (cameras[i]) cameras[i]->enabled = static_cast<int32_t>(i) == selected_camera;
    selected_camera =
        selected_camera + 1 >= static_cast<int32_t>(cameras.size()) ? 0 : selected_camera + 1;
}

}  // namespace riichi
