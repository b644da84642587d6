/*
 * Checks the geometry of picking in both directions: a pixel becomes a world ray, a ray is tested
 * against a placed box, and a world point is turned back into a pixel. Boxes and cameras are both
 * given as world matrices, and a camera looks along its own +z. The ortho argument picks the
 * projection: zero means perspective, a positive value means parallel rays.
 */
#include "engine/raycast.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Raycast, HitsATurnedBoxAndMissesBesideIt) {
    const Mat4 box = Mat4::trs({0, 0, 10}, Quat::fromEuler({0, 45, 0}), {1, 1, 1});
    const Ray straight{{0, 0, 0}, {0, 0, 1}};
    const auto d = rayHitsBox(straight, box, {0.5f, 0.5f, 0.5f});
    ASSERT_TRUE(d.has_value());
    // Half the diagonal of a unit square is 0.7071, so the ray enters at about 9.2929.
    EXPECT_NEAR(*d, 10 - 0.7071f, 1e-3f);  // a corner faces the ray
    EXPECT_FALSE(rayHitsBox({{2, 0, 0}, {0, 0, 1}}, box, {0.5f, 0.5f, 0.5f}).has_value());
    EXPECT_FALSE(rayHitsBox({{0, 0, 20}, {0, 0, 1}}, box, {0.5f, 0.5f, 0.5f}).has_value())
        << "behind the ray";
}

TEST(Raycast, ThePictureCentreLooksAlongTheCamera) {
    const Mat4 cam = Mat4::trs({0, 26.1f, -20.32f}, Quat::fromEuler({55.87f, 0, 0}), {1, 1, 1});
    // A pitch of 55.87 degrees gives y = -sin = -0.83 and z = cos = 0.56.
    const Ray r = rayThroughPixel(cam, 35, 0, 1280, 720, 640, 360);
    // The table camera looks down and forward.
    EXPECT_LT(r.direction.y, -0.7f);
    EXPECT_GT(r.direction.z, 0.4f);
    const Ray left = rayThroughPixel(cam, 35, 0, 1280, 720, 0, 360);
    EXPECT_LT(left.direction.x, -0.2f);
    const Mat4 top = Mat4::trs({0, 10, 0}, Quat::fromEuler({90, 0, 0}), {1, 1, 1});
    // Looking straight down, picture up is world +z, so row 0 starts 12.5 from the centre.
    const Ray o = rayThroughPixel(top, 35, 12.5f, 1280, 720, 640, 0);
    EXPECT_NEAR(o.direction.y, -1, 1e-4f);
    EXPECT_NEAR(o.origin.z, 12.5f, 1e-3f) << "the top edge of a top-down view is far side";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(PixelOfPoint, IsTheInverseOfTheRayThroughThePixel) {
    const Mat4 cam = Mat4::trs({0, 26.1f, -20.32f}, Quat::fromEuler({55.87f, 0, 0}), {1, 1, 1});
    for (const float ortho : {0.0f, 12.5f}) {
        for (const auto& px : {std::array<float, 2>{100, 650}, std::array<float, 2>{640, 360}}) {
            const Ray r = rayThroughPixel(cam, 35, ortho, 1280, 720, px[0], px[1]);
            // The distance is free: points along one ray share a pixel.
            const Vec3 p = r.origin + r.direction * 30.0f;
            const auto back = pixelOfPoint(cam, 35, ortho, 1280, 720, p);
            ASSERT_TRUE(back);
            EXPECT_NEAR((*back)[0], px[0], 0.05f);
            EXPECT_NEAR((*back)[1], px[1], 0.05f);
        }
    }
    // Behind a perspective camera there is no pixel.
    EXPECT_FALSE(pixelOfPoint(cam, 35, 0, 1280, 720, {0, 40, -40}));
}

}  // namespace
}  // namespace engine
