// The hand close-up camera of the main scene: the human's concealed tiles on its layer,
// and where it stands so the hand shows large along the bottom of the screen.
#include "app/game/main_scene.hpp"

#include "app/game/table_view.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

void MainScene::updateHandLayers() {
    putHandOnCloseUpLayer(*table_);
}

void MainScene::updateCloseUpCamera() {
    if (const PlayerHand* hand = table_->hands[0])
        placeCloseUpCamera(*hand, cameras_[1], hand_centre_, width_, height_);
}

}  // namespace riichi
