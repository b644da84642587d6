/*
 * Derives the world matrix and the aspect-adjusted field of view from the pose without changing
 * it.
 */
#include "engine/camera.hpp"

#include <cmath>

namespace engine {

float CameraPose::fovFor(float aspect) const {
    constexpr float kWide = 16.0f / 9.0f;
    if (aspect >= kWide || aspect <= 0) return fov;
    const float half = fov * 3.14159265f / 360.0f;
    // Widening goes through the tangent of the half angle: 35 degrees at aspect 1 becomes about
    // 58.5.
    return std::atan(std::tan(half) * kWide / aspect) * 360.0f / 3.14159265f;
}

Mat4 CameraPose::world() const {
    return Mat4::trs(position, Quat::fromEuler(euler), {1, 1, 1});
}

}  // namespace engine
