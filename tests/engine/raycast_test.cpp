#include "engine/raycast.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Raycast, HitsATurnedBoxAndMissesBesideIt) {
    const Mat4 box = Mat4::trs({0, 0, 10}, Quat::fromEuler({0, 45, 0}), {1, 1, 1});
    const Ray straight{{0, 0, 0}, {0, 0, 1}};
    const auto d = rayHitsBox(straight, box, {0.5f, 0.5f, 0.5f});
    ASSERT_TRUE(d.has_value());
    EXPECT_NEAR(*d, 10 - 0.7071f, 1e-3f);  // a corner faces the ray
    EXPECT_FALSE(rayHitsBox({{2, 0, 0}, {0, 0, 1}}, box, {0.5f, 0.5f, 0.5f}).has_value());
    EXPECT_FALSE(rayHitsBox({{0, 0, 20}, {0, 0, 1}}, box, {0.5f, 0.5f, 0.5f}).has_value())
        << "behind the ray";
}

TEST(Raycast, ThePictureCentreLooksAlongTheCamera) {
    const Mat4 cam = Mat4::trs({0, 26.1f, -20.32f}, Quat::fromEuler({55.87f, 0, 0}), {1, 1, 1});
    const Ray r = rayThroughPixel(cam, 35, 0, 1280, 720, 640, 360);
    // The table camera looks down and forward.
    EXPECT_LT(r.direction.y, -0.7f);
    EXPECT_GT(r.direction.z, 0.4f);
    const Ray left = rayThroughPixel(cam, 35, 0, 1280, 720, 0, 360);
    EXPECT_LT(left.direction.x, -0.2f);
    const Mat4 top = Mat4::trs({0, 10, 0}, Quat::fromEuler({90, 0, 0}), {1, 1, 1});
    const Ray o = rayThroughPixel(top, 35, 12.5f, 1280, 720, 640, 0);
    EXPECT_NEAR(o.direction.y, -1, 1e-4f);
    EXPECT_NEAR(o.origin.z, 12.5f, 1e-3f) << "the top edge of a top-down view is far side";
}

}  // namespace
}  // namespace engine
