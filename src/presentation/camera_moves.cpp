#include "presentation/camera_moves.hpp"

#include <algorithm>

namespace riichi {
namespace {

float smoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * t * t * (3 - 2 * t);
}

}  // namespace

void Translate::start(engine::CameraPose& camera, bool initial_look_at_menu) {
    shadow_distance = static_cast<float>(max_shadow_dist);
    ambient_occlusion = false;
    looking_at_menu = initial_look_at_menu;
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
    camera.position = lerp(camera.position, to_pos, t);
    const engine::Quat q =
        engine::slerp(engine::Quat::fromEuler(camera.euler), engine::Quat::fromEuler(to_rot), t);
    camera.euler = t >= 1 ? to_rot : q.toEuler();
    camera.fov += (to_fov - camera.fov) * t;
    camera.ortho_half_height = 0;
    const float lo = static_cast<float>(min_shadow_dist), hi = static_cast<float>(max_shadow_dist);
    if (looking_at_menu) {
        ambient_occlusion = false;
        shadow_distance = lo + (hi - lo) * std::min(20 * t, 1.0f);
    } else {
        if (t >= 0.12f) ambient_occlusion = true;
        shadow_distance = hi + (lo - hi) * std::min(10 * t, 1.0f);
    }
    if (t >= 1) animating = false;
}

void CameraPan::initiateTransition(engine::CameraPose& camera) {
    const bool at_low =
        camera.position.x == low.x && camera.position.y == low.y && camera.position.z == low.z;
    target_ = at_low ? high : low;
    target_fov_ = at_low ? highfov : lowfov;
    from_ = camera.position;
    t_ = 0;
    moving_ = true;
    if (!at_low) {
        // Toward the near view the camera is perspective and there at once.
        camera.ortho_half_height = 0;
        camera.fov = lowfov;
        camera.position = low;
        from_ = low;
    }
}

void CameraPan::update(engine::CameraPose& camera, float dt, float time_scale) {
    if (!moving_) return;
    t_ = std::min(1.0f, t_ + dt * (transitionTime > 0 ? time_scale / transitionTime : 1e9f));
    camera.position = lerp(from_, target_, t_);
    if (camera.fov != target_fov_) camera.fov = smoothStep(camera.fov, target_fov_, t_);
    if (t_ >= 1) {
        moving_ = false;
        camera.position = target_;
        if (target_.x == high.x && target_.y == high.y && target_.z == high.z)
            camera.ortho_half_height = 38.5f;
    }
}

void TouchZoomIn::pointerDown(engine::CameraPose& main, engine::CameraPose* second) const {
    if (default_ortho)
        zoomOut(main, second);
    else
        zoomIn(main, second);
}

void TouchZoomIn::pointerUp(engine::CameraPose& main, engine::CameraPose* second) const {
    if (default_ortho)
        zoomIn(main, second);
    else
        zoomOut(main, second);
}

void TouchZoomIn::zoomIn(engine::CameraPose& main, engine::CameraPose* second) const {
    main.ortho_half_height = 12.5f;
    main.position = zoom_pos;
    main.euler = zoom_rot;
    if (second) second->showLayer(engine::kCurrentHandLayer, default_ortho);
}

void TouchZoomIn::zoomOut(engine::CameraPose& main, engine::CameraPose* second) const {
    main.ortho_half_height = 0;
    main.fov = 35;
    main.position = gameplay_position;
    main.euler = gameplay_rotation;
    if (second) second->showLayer(engine::kCurrentHandLayer, !default_ortho);
}

void PortraitCameraToggle::togglePortraitCamera() {
    for (engine::CameraPose* c : cameras)
        if (c) c->enabled = !enabled;
    enabled = !enabled;
}

}  // namespace riichi
