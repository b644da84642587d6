/*
 * Turns pixels into world rays, measures how far along a ray a box lies, and maps world points
 * back to pixels. rayThroughPixel and pixelOfPoint are inverses and share the aspect, field of
 * view and orthographic conventions, so a change to one needs the same change in the other.
 */
#include "engine/raycast.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float length(const Vec3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
Vec3 normalized(const Vec3& v) {
    const float l = length(v);
    // A zero vector becomes +z instead of dividing by zero.
    return l > 0 ? Vec3{v.x / l, v.y / l, v.z / l} : Vec3{0, 0, 1};
}
}  // namespace

std::optional<float> rayHitsBox(const Ray& ray, const Mat4& model, const Vec3& half) {
    // Into the box's own space, where it is axis-aligned (slab test).
    const Mat4 inv = model.inverse();
    const Vec3 o = inv.transformPoint(ray.origin);
    const Vec3 d = inv.transformVector(ray.direction);
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, hs[3] = {half.x, half.y, half.z};
    // [t0, t1] is the stretch of the ray inside every slab tested so far; once it is empty the ray
    // misses. With an identity model, half extents 1 and a ray from z = -5 along +z, the z slab
    // gives 4 to 6 and the result is 4.
    float t0 = -1e30f, t1 = 1e30f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab never crosses its faces, so it misses unless its origin lies
        // between them; this also avoids a division by almost zero.
        if (std::fabs(ds[i]) < 1e-9f) {
            if (os[i] < -hs[i] || os[i] > hs[i]) return std::nullopt;
            continue;
        }
        float a = (-hs[i] - os[i]) / ds[i], b = (hs[i] - os[i]) / ds[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return std::nullopt;
    }
    // The whole box is behind the origin. If only t0 is negative, the origin is inside and the
    // exit point t1 is used.
    if (t1 < 0) return std::nullopt;
    // The parameter is in box space; the world distance scales with the direction.
    const float t = t0 >= 0 ? t0 : t1;
    const Vec3 hit_local{o.x + d.x * t, o.y + d.y * t, o.z + d.z * t};
    const Vec3 hit = model.transformPoint(hit_local);
    // Measuring between world points keeps the result in world units when the model scales.
    const Vec3 diff{hit.x - ray.origin.x, hit.y - ray.origin.y, hit.z - ray.origin.z};
    return length(diff);
}

Ray rayThroughPixel(const Mat4& camera_world, float fov_deg, float ortho_half_height, int w, int h,
                    float px, float py) {
    const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1;
    // With w = 200, px = 50 gives nx = -0.5; pixelOfPoint maps that back to 50.
    const float nx = w > 0 ? 2 * px / static_cast<float>(w) - 1 : 0;  // -1 left, +1 right
    const float ny = h > 0 ? 1 - 2 * py / static_cast<float>(h) : 0;  // +1 top
    Ray r;
    // Orthographic rays are parallel: the pixel moves the origin, not the direction. In
    // perspective they share the camera position and fan out.
    if (ortho_half_height > 0) {
        const Vec3 local{nx * ortho_half_height * aspect, ny * ortho_half_height, 0};
        r.origin = camera_world.transformPoint(local);
        r.direction = normalized(camera_world.transformVector({0, 0, 1}));
    } else {
        // Half the field of view in radians, so 90 degrees gives ty = 1.
        const float ty = std::tan(fov_deg * 3.14159265f / 360.0f);
        r.origin = camera_world.translationPart();
        r.direction = normalized(camera_world.transformVector({nx * ty * aspect, ny * ty, 1}));
    }
    return r;
}

}  // namespace engine

namespace engine {

std::optional<std::array<float, 2>> pixelOfPoint(const Mat4& camera_world, float fov_deg,
                                                 float ortho_half_height, int w, int h,
                                                 const Vec3& point) {
    const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1;
    const Vec3 local = camera_world.inverse().transformPoint(point);
    float nx = 0, ny = 0;
    if (ortho_half_height > 0) {
        nx = local.x / (ortho_half_height * aspect);
        ny = local.y / ortho_half_height;
    } else {
        // Also keeps the divisions by local.z below away from zero. The orthographic branch has no
        // depth test.
        if (local.z <= 1e-4f) return std::nullopt;  // behind the camera
        const float ty = std::tan(fov_deg * 3.14159265f / 360.0f);
        nx = local.x / (local.z * ty * aspect);
        ny = local.y / (local.z * ty);
    }
    // Not clamped: a point outside the view yields a pixel outside the picture.
    return std::array<float, 2>{(nx + 1) * 0.5f * static_cast<float>(w),
                                (1 - ny) * 0.5f * static_cast<float>(h)};
}

}  // namespace engine
