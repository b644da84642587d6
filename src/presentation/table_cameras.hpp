#pragma once
// Where the table's two cameras stand for the screen's shape: the table camera's field of
// view (narrower on a phone held upright, so the ponds can be read) and the hand close-up
// camera in front of the human's hand. Headless, so tests measure what a player sees.

#include <optional>

#include "engine/camera.hpp"
#include "engine/math3d.hpp"

namespace riichi {

class PlayerHand;

/// How upright a screen of `aspect` (width / height) is: 0 wide (4:3 and wider), 1 a phone
/// held upright (9:16 and narrower), in between for the shapes between.
float uprightness(float aspect);
/// The table camera at the table view.
struct TableViewPose {
    engine::Vec3 position;
    engine::Vec3 euler;  // degrees
    float fov;           // vertical, degrees
};
/// The table view for `aspect`: the wide screen's pose, and on an upright screen a
/// steeper and narrower look at the same middle of the table, so the four ponds fill its
/// width and the side seats' discards are not seen at a slant.
TableViewPose tableViewPose(float aspect);
/// The close-up camera in front of `hand`, looking down at it so it shows large along the
/// bottom of the screen; `centre` is set to the middle of the hand's row.
void placeCloseUpCamera(const PlayerHand& hand, engine::CameraPose& camera,
                        std::optional<engine::Vec3>& centre, int width, int height);

}  // namespace riichi
