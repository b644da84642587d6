#include "engine/math3d.hpp"

#include <algorithm>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float wrapDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod of a tiny negative number can round up to exactly 360.
    return r >= 360.0f ? 0.0f : r;
}

}  // namespace

// ---- Quat ----------------------------------------------------------------------------

Quat Quat::fromAxisAngle(const Vec3& axis, float degrees) {
    const float len = axis.length();
    if (len == 0) return {};
    const float half = degrees * kDegToRad * 0.5f;
    const Vec3 a = axis * (std::sin(half) / len);
    return {a.x, a.y, a.z, std::cos(half)};
}

Quat Quat::fromEuler(const Vec3& degrees) {
    // z is applied first, so it stands rightmost.
    return fromAxisAngle({0, 1, 0}, degrees.y) * fromAxisAngle({1, 0, 0}, degrees.x) *
           fromAxisAngle({0, 0, 1}, degrees.z);
}

Vec3 Quat::toEuler() const {
    // With R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x,
    // R[1][0] = cos x sin z, R[1][1] = cos x cos z.
    const Mat4 r = Mat4::rotation(*this);
    const float sx = std::clamp(-r.at(1, 2), -1.0f, 1.0f);
    const float ex = std::asin(sx);
    float ey, ez;
    if (std::abs(sx) < 0.99999f) {
        ey = std::atan2(r.at(0, 2), r.at(2, 2));
        ez = std::atan2(r.at(1, 0), r.at(1, 1));
    } else {
        // Gimbal lock: only y ± z is determined; take z = 0. Then R[0][0] = cos y and
        // R[2][0] = -sin y.
        ey = std::atan2(-r.at(2, 0), r.at(0, 0));
        ez = 0;
    }
    return {wrapDegrees(ex * kRadToDeg), wrapDegrees(ey * kRadToDeg), wrapDegrees(ez * kRadToDeg)};
}

Quat Quat::normalized() const {
    const float n = std::sqrt(dot(*this, *this));
    if (n == 0) return {};
    return {x / n, y / n, z / n, w / n};
}

float angleBetween(const Quat& a, const Quat& b) {
    // From the rotation taking a to b; atan2 stays precise near 0, where acos of a float
    // dot product cannot tell angles below a few hundredths of a degree apart.
    const Quat r = a.normalized().inverse() * b.normalized();
    const float axis = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(axis, std::abs(r.w)) * kRadToDeg;
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    float d = dot(a, b);
    Quat to = b;
    if (d < 0) {  // q and -q are the same rotation; go the short way
        d = -d;
        to = {-b.x, -b.y, -b.z, -b.w};
    }
    if (d > 0.9995f) {  // nearly equal: a normalized lerp avoids dividing by sin(~0)
        return Quat{a.x + (to.x - a.x) * t, a.y + (to.y - a.y) * t, a.z + (to.z - a.z) * t,
                    a.w + (to.w - a.w) * t}
            .normalized();
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return {a.x * wa + to.x * wb, a.y * wa + to.y * wb, a.z * wa + to.z * wb, a.w * wa + to.w * wb};
}

// ---- Mat4 ----------------------------------------------------------------------------

Mat4 Mat4::translation(const Vec3& t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::rotation(const Quat& q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    r.at(0, 0) = 1 - 2 * (yy + zz);
    r.at(0, 1) = 2 * (xy - wz);
    r.at(0, 2) = 2 * (xz + wy);
    r.at(1, 0) = 2 * (xy + wz);
    r.at(1, 1) = 1 - 2 * (xx + zz);
    r.at(1, 2) = 2 * (yz - wx);
    r.at(2, 0) = 2 * (xz - wy);
    r.at(2, 1) = 2 * (yz + wx);
    r.at(2, 2) = 1 - 2 * (xx + yy);
    return r;
}

Mat4 Mat4::scaling(const Vec3& s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Mat4 Mat4::trs(const Vec3& t, const Quat& q, const Vec3& s) {
    Mat4 r = rotation(q);
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) *= s.x;
        r.at(row, 1) *= s.y;
        r.at(row, 2) *= s.z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
            r.at(row, col) = sum;
        }
    return r;
}

Vec3 Mat4::transformPoint(const Vec3& p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vec3 Mat4::transformVector(const Vec3& v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 Mat4::inverse() const {
    // Scene matrices are affine: invert the 3x3 part by its adjugate, then move back.
    const double a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const double d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const double g = at(2, 0), h = at(2, 1), k = at(2, 2);
    const double c00 = e * k - f * h, c01 = c * h - b * k, c02 = b * f - c * e;
    const double c10 = f * g - d * k, c11 = a * k - c * g, c12 = c * d - a * f;
    const double c20 = d * h - e * g, c21 = b * g - a * h, c22 = a * e - b * d;
    const double det = a * c00 + b * c10 + c * c20;
    Mat4 r;
    if (std::abs(det) < 1e-30) return r;
    const double inv[3][3] = {{c00 / det, c01 / det, c02 / det},
                              {c10 / det, c11 / det, c12 / det},
                              {c20 / det, c21 / det, c22 / det}};
    const double t[3] = {at(0, 3), at(1, 3), at(2, 3)};
    for (int row = 0; row < 3; ++row) {
        double moved = 0;
        for (int col = 0; col < 3; ++col) {
            r.at(row, col) = static_cast<float>(inv[row][col]);
            moved += inv[row][col] * t[col];
        }
        r.at(row, 3) = static_cast<float>(-moved);
    }
    return r;
}

}  // namespace engine
