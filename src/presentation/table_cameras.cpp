#include "presentation/table_cameras.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene.hpp"
#include "table/player_hand.hpp"

namespace riichi {

float uprightness(float aspect) {
    return std::clamp((1.5f - aspect) / 0.8f, 0.0f, 1.0f);
}

namespace {
// How far the table view narrows: as the hand's camera does on a phone, but not at all
// from a little narrower than square, so a tablet held upright (3:4) keeps the side seats
// walls on the screen.
float tableViewNarrowing(float aspect) {
    return std::min(uprightness(aspect), std::clamp((0.9f - aspect) / 0.3375f, 0.0f, 1.0f));
}
}  // namespace

TableViewPose tableViewPose(float aspect) {
    // The renderer keeps a narrow screen as wide a view as a 16:9 one, which on a phone
    // held upright shows the whole table with its discards too small to read: there the
    // view narrows and steepens, about the point the wide view looks at.
    const engine::Vec3 wide_position{0, 26.1f, -20.32f};
    constexpr float kWidePitch = 55.87f, kUprightPitch = 75, kWideFov = 35, kUprightFov = 19;
    constexpr float kUprightShift = 1.5f;  // table units
    const float u = tableViewNarrowing(aspect);
    if (u <= 0) return {wide_position, {kWidePitch, 0, 0}, kWideFov};
    const float deg = 3.14159265f / 180;
    const float distance = wide_position.y / std::sin(kWidePitch * deg);
    // A little further across the table, so the far seat's hand clears the panels at the
    // screen's top.
    const float look_z =
        wide_position.z + wide_position.y / std::tan(kWidePitch * deg) + kUprightShift * u;
    const float pitch = kWidePitch + (kUprightPitch - kWidePitch) * u;
    return {{0, distance * std::sin(pitch * deg), look_z - distance * std::cos(pitch * deg)},
            {pitch, 0, 0},
            kWideFov + (kUprightFov - kWideFov) * u};
}

void placeCloseUpCamera(const PlayerHand& hand, engine::CameraPose& camera,
                        std::optional<engine::Vec3>& centre, int width, int height) {
    if (hand.tiles.empty()) return;
    // The frame is the hand's whole row (fourteen places and the drawn tile's gap, in the
    // hand's own units: its first tile at -7, one unit a tile, the drawn tile half a unit
    // apart after the thirteenth), not the tiles it holds now: the camera stays put from
    // turn to turn, so a tile stays under a still pointer, and the drawn tile's place is
    // always on the screen.
    constexpr float kRowLeft = -7.5f, kRowRight = 7.0f;
    const engine::Mat4 row = hand.object().localToWorld();
    const engine::Vec3 left = row.transformPoint({kRowLeft, 0, 0});
    const engine::Vec3 right = row.transformPoint({kRowRight, 0, 0});
    centre = (left + right) * 0.5f;
    const engine::Vec3 span = right - left;
    const float hand_width = std::sqrt(span.x * span.x + span.y * span.y + span.z * span.z);

    // Along a 40-degree line down to the hand, far enough that the row spans three
    // fifths of a wide screen and nearly all of an upright one; turned up from that line
    // so the hand sits low on the screen, clear of the table's middle.
    const float aspect =
        height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 16.0f / 9;
    const float upright = uprightness(aspect);
    const float fill = 0.62f + 0.32f * upright;
    constexpr float kPitchToHand = 40, kFov = 35;
    camera.fov = kFov;
    const float deg = 3.14159265f / 180;
    // The renderer widens the view of a narrow screen to the width a 16:9 one shows.
    const float across = 2 * std::tan(kFov * deg / 2) * std::max(aspect, 16.0f / 9);
    const float half_v = camera.fovFor(aspect) * deg / 2;
    const float below = 0.32f + 0.06f * upright;  // of the screen height, under the centre
    const float tilt = std::atan(below * 2 * std::tan(half_v)) / deg;
    // The hand lies `tilt` below the view's axis, so that much nearer along it.
    const float distance = hand_width / (fill * across * std::cos(tilt * deg));
    const float a = kPitchToHand * deg;
    const engine::Vec3& h = *centre;
    camera.position = {h.x, h.y + distance * std::sin(a), h.z - distance * std::cos(a)};
    camera.euler = {kPitchToHand - tilt, 0, 0};
    camera.ortho_half_height = 0;
}

}  // namespace riichi
