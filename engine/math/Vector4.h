/*
 * A four-component float vector whose arithmetic treats w exactly like x, y and z. The operators
 * return new values, and the compound forms assign those results back, so each formula is written
 * once. Lengths, normalising, distance and MoveTowards all rest on sqrMagnitude, and Lerp clamps t
 * before handing over to LerpUnclamped.
 */
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Length at or below which normalized() returns exactly zero() rather than dividing by a tiny
    // number.
    static constexpr float kNormalizeEpsilon = 1e-5f;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}
    // w defaults to 0 (a direction); pass 1 for a point.
    constexpr explicit Vector4(const Vector3& v, float wValue = 0.0f)
        : x(v.x), y(v.y), z(v.z), w(wValue) {}
    // Drops w.
    constexpr Vector3 ToVector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Returns a reference, so v[3] = 1 writes w. An index outside 0 to 3 throws std::out_of_range.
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
                throw std::out_of_range("Vector4 index");
        }
    }
    // Shares the index check of the mutable overload. The cast is harmless because the returned
    // reference is only read.
    constexpr float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

    // Includes w, so a point made from (3, 4, 0) with w = 1 gives 26, not 25.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        float m = magnitude();
        return m > kNormalizeEpsilon ? *this / m : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(const Vector4& o) const {
        return {x + o.x, y + o.y, z + o.z, w + o.w};
    }
    constexpr Vector4 operator-(const Vector4& o) const {
        return {x - o.x, y - o.y, z - o.z, w - o.w};
    }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    constexpr Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }
    // Exact comparison without tolerance; a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vector4& o) const {
        return x == o.x && y == o.y && z == o.z && w == o.w;
    }
    constexpr bool operator!=(const Vector4& o) const { return !(*this == o); }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z),
                Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z),
                Mathf::Max(a.w, b.w)};
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Values of t outside 0 to 1 extrapolate: from 2 to 6 with t = 1.5 gives 8.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return a + (b - a) * t;
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target,
                               float maxDistanceDelta) {
        Vector4 to = target - current;
        float dist = to.magnitude();
        // The zero test also protects the division below. A negative maxDistanceDelta skips the
        // arrival test and moves current away from target.
        if (dist == 0.0f || (maxDistanceDelta >= 0.0f && dist <= maxDistanceDelta)) {
            return target;
        }
        return current + to / dist * maxDistanceDelta;
    }
    static constexpr Vector4 Project(const Vector4& v, const Vector4& onNormal) {
        // onNormal need not be unit length, since dividing by its squared length cancels the
        // scale: (2, 3, 0, 0) onto (4, 0, 0, 0) gives 8 / 16 times onNormal, which is (2, 0, 0,
        // 0). A nearly zero onNormal yields zero instead of a huge quotient.
        float sq = onNormal.sqrMagnitude();
        if (sq < 1e-15f) {
            return zero();
        }
        return onNormal * (Dot(v, onNormal) / sq);
    }
};

constexpr Vector4 operator*(float s, const Vector4& v) {
    return v * s;
}

}  // namespace engine
