#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// Unit quaternion rotation. A positive angle about an axis turns the next axis into the one after
// (about +y, forward turns towards right: clockwise seen from above in this left-handed frame).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    constexpr float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                throw std::out_of_range("Quaternion index");
        }
    }
    constexpr float operator[](int i) const { return const_cast<Quaternion&>(*this)[i]; }

    // Degrees about z first, then x, then y (q = qy * qx * qz).
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) {
        return Euler(degrees.x, degrees.y, degrees.z);
    }
    // Angles in [0, 360) that Euler() turns back into this rotation.
    Vector3 eulerAngles() const;

    // A zero axis gives the identity.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Angle in [0, 360]; axis is unit length (right() for the identity).
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    // Rotation whose forward is `forward` and whose up lies in the plane of forward and `up`.
    // A zero forward gives the identity; a forward parallel to up gives the shortest turn from
    // forward() onto it.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // Shortest rotation taking direction `from` onto `to`. A zero input gives the identity;
    // opposite directions give half a turn about an axis orthogonal to `from`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Rotation whose local axes are the given orthonormal right, up and forward.
    static Quaternion FromAxes(const Vector3& right, const Vector3& up, const Vector3& forward);

    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Along the shorter arc.
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear blend along the shorter arc; t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
        float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
        Quaternion r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
                     a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t};
        return r.normalized();
    }
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                    float maxDegreesDelta);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees of the rotation between a and b, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Inverse(const Quaternion& q) {
        float n = Dot(q, q);
        if (n <= 0.0f) {
            return identity();
        }
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    Quaternion inverse() const { return Inverse(*this); }

    // A (near-)zero quaternion normalises to the identity.
    Quaternion normalized() const {
        float n = std::sqrt(Dot(*this, *this));
        if (n < 1e-10f) {
            return identity();
        }
        return {x / n, y / n, z / n, w / n};
    }
    void Normalize() { *this = normalized(); }
    static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }

    // Same rotation within `degrees` (q and -q count as the same).
    static bool ApproximatelyEqual(const Quaternion& a, const Quaternion& b,
                                   float degrees = 1e-3f) {
        return Angle(a, b) <= degrees;
    }

    constexpr Quaternion operator*(const Quaternion& r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
    }
    Quaternion& operator*=(const Quaternion& r) { return *this = *this * r; }
    // Rotates v.
    constexpr Vector3 operator*(const Vector3& v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    constexpr bool operator==(const Quaternion& o) const {
        return x == o.x && y == o.y && z == o.z && w == o.w;
    }
    constexpr bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

}  // namespace engine
