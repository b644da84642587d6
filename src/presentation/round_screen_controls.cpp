// The round screen as the lessons drive it: each named control is one of its buttons.
#include "presentation/ui_controller.hpp"

namespace riichi {

// Gives null for a value outside the enum or for a button that was never set, so the methods below
// test the result before using it.
engine::ui::Button* UIController::controlButton(RoundControl control) const {
    switch (control) {
        case RoundControl::call_1:
        case RoundControl::call_2:
        case RoundControl::call_3:
        case RoundControl::call_4:
            // The index is the distance from call_1: call_3 gives 2, the third button. This holds
            // only while call_1 to call_4 stay consecutive in the enum and the array has a slot
            // for each.
            return call_button_gos[static_cast<size_t>(control) -
                                   static_cast<size_t>(RoundControl::call_1)];
        case RoundControl::pass_call:
            return decline_call_button_go;
        case RoundControl::win:
            return win_button;
        case RoundControl::pass_win:
            return decline_win_button;
        case RoundControl::score:
            return score_button_go;
        case RoundControl::next_round:
            return next_round_button_go;
    }
    return nullptr;
}

// Allowed tiles add up from call to call, and the first one also turns the filter on.
void UIController::allowTile(const MahjongTileData& tile) {
    tutorial_click_filter = true;
    tutorial_allowable_tile_clicks.push_back(tile);
}

// The list is emptied along with the filter, so a later allowTile starts a fresh set instead of
// adding to the old one.
void UIController::allowAnyTile() {
    tutorial_allowable_tile_clicks.clear();
    tutorial_click_filter = false;
}

void UIController::showSeatWindEast() {
    if (seat_wind_image) seat_wind_image->setPicture(sprite_east);
}

void UIController::setControlShown(RoundControl control, bool shown) {
    if (engine::ui::Button* b = controlButton(control)) b->setShown(shown);
}

void UIController::setControlEnabled(RoundControl control, bool enabled) {
    if (engine::ui::Button* b = controlButton(control)) b->setInteractable(enabled);
}

bool UIController::controlShown(RoundControl control) const {
    const engine::ui::Button* b = controlButton(control);
    return b && b->shownInHierarchy();
}

// The shift is added to the current position, so repeated calls accumulate: {10, 0} twice moves
// the button 20 to the right.
void UIController::moveControl(RoundControl control, engine::ui::Vec2 by) {
    if (engine::ui::Button* b = controlButton(control)) {
        const engine::ui::Vec2 p = b->placement().anchored_position;
        b->setAnchoredPosition({p.x + by.x, p.y + by.y});
    }
}

bool UIController::endRoundPanelShown() const {
    return end_round_menu_go && end_round_menu_go->shownInHierarchy();
}

}  // namespace riichi
