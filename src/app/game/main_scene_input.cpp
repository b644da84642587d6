// The main scene's input routing: the keys the table answers, and the pointer, which is
// the UI's over a widget and otherwise the table's (a tile picked under it, or a press
// and hold that shows the table from above).
#include "app/game/main_scene.hpp"

#include "app/game/table_view.hpp"
#include "engine/window/gl_renderer.hpp"
#include "presentation/table_toggles.hpp"
#include "presentation/ui_controller.hpp"
#include "table/player_controller.hpp"
#include "table/table_keys.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace ui = engine::ui;
using ui::Vec2;

void MainScene::routeKeys() {
    // At the table the back key pauses; the menus' back keys press their back buttons.
    addPressedKeys(p_.input, screen_ == Screen::table, table_->keys);
    // The player's table toggles have keys where there is a keyboard.
    if (screen_ == Screen::table)
        for (const char* key : {"w", "c", "d"})
            if (p_.input.keyPressed(key)) round_ui_->toggles().pressKey(key);
}

void MainScene::updateTable() {
    if (screen_ != Screen::table) {
        p_.renderer.setHover(nullptr);
        return;
    }
    const ui::UiCanvas::PointerSample pointer_now = ui::UiCanvas::samplePointer(p_.input);
    // Over a widget the pointer is the UI's, not the table's.
    const bool over_ui = canvas_->hovered() != nullptr;
    MahjongTile* hovered = over_ui ? nullptr : tileUnderPointer(pointer_now.position);
    p_.renderer.setHover(hovered ? hovered->object : nullptr);
    HumanPointer pointer;
    pointer.position = pointer_now.position;
    pointer.hovered_tile = hovered;
    pointer.primary_pressed = pointer_now.pressed && !over_ui;
    pointer.secondary_pressed =
        p_.input.buttonPressed(engine::PointerButton::Secondary) && !over_ui;
    round_ui_->feedPointer(pointer);
    if (pointer.primary_pressed && hovered && table_->state == TileController::TurnState::discard &&
        table_->current_turn == 0)
        ++human_discards_;
    // Pressing and holding on the table (not on a tile) shows it from above.
    if (!translate_.animating && !over_ui) {
        if (pointer_now.pressed && !hovered && !held_) {
            held_ = true;
            zoom_.pointerDown(cameras_[0], &cameras_[1]);
        } else if (held_ && !pointer_now.held) {
            held_ = false;
            zoom_.pointerUp(cameras_[0], &cameras_[1]);
        }
    }
}

MahjongTile* MainScene::tileUnderPointer(Vec2 at) const {
    return pickTile(*table_, cameras_, width_, height_, at);
}

}  // namespace riichi
