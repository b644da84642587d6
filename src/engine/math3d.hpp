#pragma once
// Small 3D math for the scene graph: Vec3, Quat and Mat4.
//
// Space is left-handed and y-up, the one the table's positions and angles are
// written in. Euler angles are in degrees and are applied z first, then x,
// then y: as matrices on column vectors, R = Ry * Rx * Rz. The rotation
// matrices themselves are the usual ones (a positive angle about y turns +z
// towards +x); only the renderer converts to OpenGL's right-handed space.

#include <cmath>

namespace engine {

// ---- Vec3 ----------------------------------------------------------------------------

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    constexpr Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

constexpr Vec3 operator*(float s, const Vec3& v) {
    return v * s;
}
constexpr float dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
/// Component-wise product (scales).
constexpr Vec3 scaleBy(const Vec3& a, const Vec3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
/// Component-wise quotient; a zero divisor gives 0 in that component rather than infinity.
constexpr Vec3 divideBy(const Vec3& a, const Vec3& b) {
    return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
}
constexpr Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
inline float distance(const Vec3& a, const Vec3& b) {
    return (a - b).length();
}

// ---- Quat ----------------------------------------------------------------------------

/// A unit quaternion; `w` is the scalar part. Default is no rotation.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static Quat fromAxisAngle(const Vec3& axis, float degrees);
    /// From Euler angles in degrees, applied z, then x, then y.
    static Quat fromEuler(const Vec3& degrees);

    /// Euler angles in degrees (z, then x, then y), each in [0, 360). Near x = ±90 the
    /// z angle is folded into y.
    Vec3 toEuler() const;

    constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
    /// The inverse of a unit quaternion.
    constexpr Quat inverse() const { return conjugate(); }
    Quat normalized() const;

    /// Hamilton product: (a * b) rotates by b first, then by a.
    constexpr Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    /// Rotates a vector.
    constexpr Vec3 operator*(const Vec3& v) const {
        const Vec3 u{x, y, z};
        const Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
};

constexpr float dot(const Quat& a, const Quat& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
/// Angle in degrees between two rotations (0 when they turn every vector alike).
float angleBetween(const Quat& a, const Quat& b);
/// Spherical interpolation along the shorter arc.
Quat slerp(const Quat& a, const Quat& b, float t);

// ---- Mat4 ----------------------------------------------------------------------------

/// A 4x4 matrix on column vectors, stored column by column: m[col * 4 + row].
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr float& at(int row, int col) { return m[col * 4 + row]; }
    constexpr float at(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 translation(const Vec3& t);
    static Mat4 rotation(const Quat& q);
    static Mat4 scaling(const Vec3& s);
    /// Translation * rotation * scale: scale first, then rotate, then move.
    static Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s);

    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(const Vec3& p) const;
    /// Ignores the translation.
    Vec3 transformVector(const Vec3& v) const;
    Vec3 translationPart() const { return {m[12], m[13], m[14]}; }
    /// The inverse of an affine matrix (last row 0 0 0 1); a singular one (a zero scale)
    /// gives the identity.
    Mat4 inverse() const;
};

}  // namespace engine
