// The hand close-up camera of the main scene: the human's concealed tiles on its layer,
// and where it stands so the hand shows large along the bottom of the screen.
#include "app/game/main_scene.hpp"

#include <algorithm>

#include "app/game/table_view.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

void MainScene::updateHandLayers() {
    putHandOnCloseUpLayer(*table_);
}

void MainScene::fitTableCamera() {
    const float aspect =
        height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 16.0f / 9;
    const TableViewPose view = tableViewPose(aspect);
    translate_.gameplay_position = view.position;
    translate_.gameplay_rotation = view.euler;
    translate_.gameplay_fov = view.fov;
    // At the table view, and not while another move (the hold's view from above) has it.
    if (screen() == ScreenId::table && !translate_.looking_at_menu && !translate_.animating &&
        !held_ && !pan_.moving()) {
        cameras_[0].position = view.position;
        cameras_[0].euler = view.euler;
        cameras_[0].fov = view.fov;
    }
}

void MainScene::updateCloseUpCamera() {
    if (const PlayerHand* hand = table_->hands[0])
        placeCloseUpCamera(*hand, cameras_[1], hand_centre_, width_, height_);
}

}  // namespace riichi
