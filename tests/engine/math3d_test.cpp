// Vectors, rotations and matrices: the Euler convention (z, then x, then y, in a
// left-handed y-up space) worked by hand, and the conversions the scene relies on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math3d.hpp"
#include "vec_assert.hpp"

namespace engine {
namespace {

TEST(EulerAngles, SingleAxisTurnsFollowTheLeftHandedYUpConvention) {
    struct Case {
        Vec3 euler, in, out;
    };
    const std::vector<Case> cases = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw: forward turns to the right
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},   // pitch: up tips forward
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll: right turns up
        {{0, -90, 0}, {1, 0, 0}, {0, 0, 1}},  // negative angles turn back
        {{0, 180, 0}, {1, 2, 3}, {-1, 2, -3}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(vecNear(Quat::fromEuler(c.euler) * c.in, c.out)) << c.euler;
}

TEST(EulerAngles, AreAppliedZThenXThenY) {
    // (1,2,3) under Euler (90,90,90), worked by hand one axis at a time:
    //   z 90: (x,y,z) -> (-y, x, z)  = (-2, 1, 3)
    //   x 90: (x,y,z) -> (x, -z, y)  = (-2,-3, 1)
    //   y 90: (x,y,z) -> (z, y, -x)  = ( 1,-3, 2)
    EXPECT_TRUE(vecNear(Quat::fromEuler({90, 90, 90}) * Vec3{1, 2, 3}, {1, -3, 2}));
    // x before y: up tips forward, then forward turns right. The other order would
    // leave up alone under the yaw and answer (0, 0, 1).
    EXPECT_TRUE(vecNear(Quat::fromEuler({90, 90, 0}) * Vec3{0, 1, 0}, {1, 0, 0}));
    // The same as composing the single-axis rotations, z rightmost.
    const Quat composed =
        Quat::fromEuler({0, 30, 0}) * Quat::fromEuler({20, 0, 0}) * Quat::fromEuler({0, 0, 10});
    EXPECT_TRUE(rotationNear(Quat::fromEuler({20, 30, 10}), composed));
}

TEST(EulerAngles, ReadBackFromARotation) {
    const std::vector<Vec3> angles = {{0, 0, 0},    {10, 20, 30}, {-30, 200, 45},
                                      {80, 350, 5}, {270, 10, 0}, {0, 0, 359}};
    for (const Vec3& e : angles) {
        const Quat q = Quat::fromEuler(e);
        const Vec3 back = q.toEuler();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f) << e;
            EXPECT_LT(a, 360.0f) << e;
        }
        EXPECT_TRUE(rotationNear(Quat::fromEuler(back), q)) << e << " came back as " << back;
    }
    // In gimbal lock only y - z is fixed; the reading still turns vectors alike.
    const Quat locked = Quat::fromEuler({90, 40, 25});
    EXPECT_TRUE(rotationNear(Quat::fromEuler(locked.toEuler()), locked, 0.1f));
    EXPECT_TRUE(vecNear(Quat::fromEuler({10, 20, 30}).toEuler(), {10, 20, 30}, 1e-3f));
}

TEST(Mat4Transform, TrsScalesThenRotatesThenMoves) {
    const Quat r = Quat::fromEuler({0, 90, 0});
    const Mat4 m = Mat4::trs({10, 0, 0}, r, {2, 3, 4});
    // (0,0,1) scaled to (0,0,4), turned to (4,0,0), moved to (14,0,0).
    EXPECT_TRUE(vecNear(m.transformPoint({0, 0, 1}), {14, 0, 0}));
    EXPECT_TRUE(vecNear(m.transformVector({0, 0, 1}), {4, 0, 0}));
    EXPECT_TRUE(vecNear(m.translationPart(), {10, 0, 0}));
    const Mat4 same = Mat4::translation({10, 0, 0}) * Mat4::rotation(r) * Mat4::scaling({2, 3, 4});
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(same.m[i], m.m[i], 1e-5f) << i;
}

TEST(Mat4Transform, InverseUndoesAnAffineMatrix) {
    const Mat4 m = Mat4::trs({1, -2, 3}, Quat::fromEuler({15, 100, -40}), {0.5f, 2, 3});
    const Mat4 inv = m.inverse();
    for (const Vec3& p : {Vec3{0, 0, 0}, Vec3{1, 2, 3}, Vec3{-7, 0.25f, 9}})
        EXPECT_TRUE(vecNear(inv.transformPoint(m.transformPoint(p)), p));
    const Mat4 id = m * inv;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(id.at(row, col), row == col ? 1.0f : 0.0f, 1e-5f) << row << ',' << col;
    // A zero scale cannot be undone: the identity, not infinities.
    const Mat4 flat = Mat4::scaling({1, 0, 1}).inverse();
    EXPECT_TRUE(vecNear(flat.transformPoint({1, 2, 3}), {1, 2, 3}));
}

TEST(QuatOps, SlerpTakesTheShortArcAndInverseUndoes) {
    const Quat a = Quat::fromEuler({0, 10, 0});
    const Quat b = Quat::fromEuler({0, 350, 0});  // 20 degrees away the short way
    EXPECT_TRUE(rotationNear(slerp(a, b, 0.5f), Quat{}));
    EXPECT_TRUE(rotationNear(slerp(a, b, 0), a));
    EXPECT_TRUE(rotationNear(slerp(a, b, 1), b));
    EXPECT_NEAR(angleBetween(a, b), 20.0f, 1e-3f);
    const Quat q = Quat::fromEuler({33, -71, 12});
    EXPECT_TRUE(rotationNear(q.inverse() * q, Quat{}));
    EXPECT_TRUE(vecNear(q.inverse() * (q * Vec3{4, 5, 6}), {4, 5, 6}));
}

}  // namespace
}  // namespace engine
