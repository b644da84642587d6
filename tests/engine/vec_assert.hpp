#pragma once
// Near-equality assertions for vectors and rotations, with readable failure messages.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/math3d.hpp"

namespace engine {

inline std::ostream& operator<<(std::ostream& os, const Vec3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

inline testing::AssertionResult vecNear(const Vec3& actual, const Vec3& expected,
                                        float tolerance = 1e-4f) {
    if (std::abs(actual.x - expected.x) <= tolerance &&
        std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not " << expected;
}

/// The same rotation (q and -q count as equal).
inline testing::AssertionResult rotationNear(const Quat& actual, const Quat& expected,
                                             float tolerance_degrees = 0.01f) {
    const float angle = angleBetween(actual, expected);
    if (angle <= tolerance_degrees) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

}  // namespace engine
