// The main scene's input routing: the keys the table answers, and the pointer, which is
// the UI's over a widget and otherwise the table's (a tile picked under it, or a press
// and hold that shows the table from above).
#include "app/game/main_scene.hpp"

#include "app/game/table_view.hpp"
#include "app/game/test_player.hpp"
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
    addPressedKeys(p_.input, screen() == ScreenId::table, table_->keys);
    // The player's table toggles have keys where there is a keyboard.
    if (screen() == ScreenId::table)
        for (const char* key : {"w", "c", "d"})
            if (p_.input.keyPressed(key)) round_ui_->toggles().pressKey(key);
}

void MainScene::updateTable() {
    if (screen() != ScreenId::table) {
        p_.renderer.setHover(nullptr);
        return;
    }
    // Over a widget the pointer is the UI's, not the table's.
    const bool over_ui = canvas_->hovered() != nullptr;
    const HumanPointer pointer = readTablePointer(*table_, cameras_, width_, height_, p_.input,
                                                  over_ui, translate_.animating, zoom_, held_);
    MahjongTile* hovered = pointer.hovered_tile;
    p_.renderer.setHover(hovered ? hovered->object : nullptr);
    round_ui_->feedPointer(pointer);
    if (pointer.primary_released && hovered &&
        table_->view().state == TileController::TurnState::discard &&
        table_->view().current_turn == 0)
        test_player_->humanTappedDiscard();
}

MahjongTile* MainScene::tileUnderPointer(Vec2 at) const {
    return pickTile(*table_, cameras_, width_, height_, at);
}

}  // namespace riichi
