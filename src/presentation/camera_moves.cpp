#include "presentation/camera_moves.hpp"

#include <algorithm>

namespace riichi {

void Translate::start(engine::CameraPose& camera, bool initial_look_at_menu) const {
    camera.position = initial_look_at_menu ? menu_position : gameplay_position;
    camera.euler = initial_look_at_menu ? menu_rotation : gameplay_rotation;
    camera.fov = initial_look_at_menu ? menu_fov : gameplay_fov;
    camera.ortho_half_height = 0;
}

void Translate::togglePosition(double now) {
    animating = true;
    looking_at_menu = !looking_at_menu;
    start_time = now;
}

void Translate::update(engine::CameraPose& camera, double now) {
    if (!animating) return;
    float t = static_cast<float>((now - start_time) / journey_time);
    if (t >= 0.2f) t = 1;
    const engine::Vec3 to_pos = looking_at_menu ? menu_position : gameplay_position;
    const engine::Vec3 to_rot = looking_at_menu ? menu_rotation : gameplay_rotation;
    const float to_fov = looking_at_menu ? menu_fov : gameplay_fov;
    // From the current pose toward the target each frame: an eased approach.
    camera.position = {camera.position.x + (to_pos.x - camera.position.x) * t,
                       camera.position.y + (to_pos.y - camera.position.y) * t,
                       camera.position.z + (to_pos.z - camera.position.z) * t};
    const engine::Quat q =
        engine::slerp(engine::Quat::fromEuler(camera.euler), engine::Quat::fromEuler(to_rot), t);
    camera.euler = t >= 1 ? to_rot : q.toEuler();
    camera.fov += (to_fov - camera.fov) * t;
    if (t >= 1) animating = false;
}

void TouchZoomIn::pointerDown(engine::CameraPose& camera) const {
    if (default_ortho)
        zoomOut(camera);
    else
        zoomIn(camera);
}

void TouchZoomIn::pointerUp(engine::CameraPose& camera) const {
    if (default_ortho)
        zoomIn(camera);
    else
        zoomOut(camera);
}

void TouchZoomIn::zoomIn(engine::CameraPose& camera) const {
    camera.ortho_half_height = 12.5f;
    camera.position = zoom_pos;
    camera.euler = zoom_rot;
}

void TouchZoomIn::zoomOut(engine::CameraPose& camera) const {
    camera.ortho_half_height = 0;
    camera.fov = 35;
    camera.position = gameplay_position;
    camera.euler = gameplay_rotation;
}

}  // namespace riichi
