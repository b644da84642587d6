// The hand close-up camera of the main scene: the human's concealed tiles on its layer,
// and where it stands so the hand shows large along the bottom of the screen.
#include "app/game/main_scene.hpp"

#include <algorithm>
#include <cmath>

#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

void MainScene::updateHandLayers() {
    // The human's concealed tiles are on the "CurrentHand" layer (the close-up camera's).
    const PlayerHand* hand = table_->hands[0];
    for (const MahjongTile* t : table_->all_tiles)
        if (t->object) t->object->setLayer(engine::kDefaultLayer);
    if (!hand) return;
    for (const MahjongTile* t : hand->tiles)
        if (t->object) t->object->setLayer(engine::kCurrentHandLayer);
}

void MainScene::updateCloseUpCamera() {
    // In front of the human's hand, looking down at it, so the hand shows large along
    // the bottom of the screen.
    const PlayerHand* hand = table_->hands[0];
    if (!hand || hand->tiles.empty()) return;
    engine::Vec3 c{0, 0, 0};
    int n = 0;
    for (const MahjongTile* t : hand->tiles) {
        if (!t->object) continue;
        const engine::Vec3 w = t->object->localToWorld().translationPart();
        c = c + w;
        ++n;
    }
    if (n == 0) return;
    c = c * (1.0f / static_cast<float>(n));

    // The hand's centre moves a little with every draw and discard: the camera follows
    // it smoothly instead of jumping.
    if (!hand_centre_ || std::abs(hand_centre_->x - c.x) > 6) hand_centre_ = c;
    hand_centre_->x += (c.x - hand_centre_->x) * 0.08f;
    hand_centre_->y = c.y;
    hand_centre_->z = c.z;

    // Along a 40-degree line down to the hand, far enough that the hand (about 19
    // units with its drawn tile set apart) spans three quarters of a wide screen and nearly all of
    // an upright one; turned up from that line so the hand sits low on the screen,
    // clear of the table's middle.
    const float aspect =
        height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 16.0f / 9;
    const float upright = std::clamp((1.5f - aspect) / 0.8f, 0.0f, 1.0f);  // 0 wide, 1 upright
    const float fill = 0.8f + 0.14f * upright;
    constexpr float kHandWidth = 19.0f, kPitchToHand = 40, kFov = 35;
    cameras_[1].fov = kFov;
    const float deg = 3.14159265f / 180;
    // The renderer widens the view of a narrow screen to the width a 16:9 one shows.
    const float across = 2 * std::tan(kFov * deg / 2) * std::max(aspect, 16.0f / 9);
    const float distance = kHandWidth / (fill * across);
    const float half_v = cameras_[1].fovFor(aspect) * deg / 2;
    const float below = 0.32f + 0.06f * upright;  // of the screen height, under the centre
    const float tilt = std::atan(below * 2 * std::tan(half_v)) / deg;
    const float a = kPitchToHand * deg;
    const engine::Vec3& h = *hand_centre_;
    cameras_[1].position = {h.x, h.y + distance * std::sin(a), h.z - distance * std::cos(a)};
    cameras_[1].euler = {kPitchToHand - tilt, 0, 0};
    cameras_[1].ortho_half_height = 0;
}

}  // namespace riichi
