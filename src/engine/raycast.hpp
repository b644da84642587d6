#pragma once
// Ray casts against boxes: what the pointer touches on the table. Works in the
// scene's own space (left-handed, y up), so it needs no window.

#include <array>
#include <optional>

#include "engine/math3d.hpp"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

/// The distance along `ray` to the box of half extents `half` centred in the space of
/// `model` (an object's local-to-world matrix), or nothing when it misses.
std::optional<float> rayHitsBox(const Ray& ray, const Mat4& model, const Vec3& half);

/// The ray through pixel (px, py) of a w x h picture (origin top left) from a camera at
/// `camera_world` (its local-to-world matrix; it looks along its local +z) with a vertical
/// field of view in degrees, or, when `ortho_half_height` > 0, an orthographic view of
/// that half height.
Ray rayThroughPixel(const Mat4& camera_world, float fov_deg, float ortho_half_height, int w, int h,
                    float px, float py);

/// The pixel (x right, y down) where `point` appears through the same camera as
/// rayThroughPixel; none for a point behind a perspective camera.
std::optional<std::array<float, 2>> pixelOfPoint(const Mat4& camera_world, float fov_deg,
                                                 float ortho_half_height, int w, int h,
                                                 const Vec3& point);

}  // namespace engine
