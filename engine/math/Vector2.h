/*
 * Provides a two-float vector with its arithmetic, products, angles and ways of moving from one
 * point to another. Operations return new values, and the mutating forms assign such a result back
 * to the vector. Lengths, angles and clamping rest on sqrMagnitude, Dot and Cross. SmoothDamp is
 * the one operation that carries something between calls, through a velocity the caller owns.
 */
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Vectors this short normalise to zero instead of blowing up.
    static constexpr float kNormalizeEpsilon = 1e-5f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    constexpr float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                throw std::out_of_range("Vector2 index");
        }
    }
    // Reuses the switch above; casting const away is harmless because the component is only read
    // and returned by value.
    constexpr float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails the comparison and also yields
    // zero.
    Vector2 normalized() const {
        float m = magnitude();
        return m > kNormalizeEpsilon ? Vector2{x / m, y / m} : zero();
    }
    void Normalize() { *this = normalized(); }
    constexpr void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // s is not checked for zero, so the caller has to rule that out, as MoveTowards does.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // Exact comparison with no tolerance, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    // z of the 3D cross product: positive when b is counter-clockwise from a.
    static constexpr float Cross(const Vector2& a, const Vector2& b) {
        return a.x * b.y - a.y * b.x;
    }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
        return {a.x * b.x, a.y * b.y};
    }
    void Scale(const Vector2& s) { *this = Scale(*this, s); }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    // Works per component, so the result can be neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // t outside [0, 1] extrapolates along the line through a and b.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target,
                               float maxDistanceDelta) {
        Vector2 to = target - current;
        float dist = to.magnitude();
        // The zero test keeps the division below valid, and a step that covers the distance lands
        // exactly on the target. From (0, 0) towards (3, 4) a step of 2 gives (1.2, 1.6); a
        // negative step moves away.
        if (dist == 0.0f || (maxDistanceDelta >= 0.0f && dist <= maxDistanceDelta)) {
            return target;
        }
        return current + to / dist * maxDistanceDelta;
    }
    // Unsigned angle in degrees, accurate for tiny and near-straight angles alike.
    static float Angle(const Vector2& from, const Vector2& to) {
        if (from.sqrMagnitude() == 0.0f || to.sqrMagnitude() == 0.0f) {
            return 0.0f;
        }
        // Both arguments scale with the two lengths, so neither vector needs normalising: (1, 0)
        // and (0, 2) give atan2(2, 0), or 90.
        return std::atan2(Mathf::Abs(Cross(from, to)), Dot(from, to)) * Mathf::Rad2Deg;
    }
    // Positive when `to` is counter-clockwise from `from`.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // Parallel and opposite vectors have a zero cross product, so the sign of a 180 degree
        // result depends on Mathf::Sign(0).
        return Angle(from, to) * Mathf::Sign(Cross(from, to));
    }
    // The vector turned a quarter turn counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // normal must be unit length. (1, -1) against (0, 1) has a dot product of -1 and becomes (1,
    // 1).
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        float sq = v.sqrMagnitude();
        // Comparing squares avoids the root for vectors already short enough. With maxLength 2,
        // (3, 4) is scaled by 2 / 5. maxLength should not be negative, as that would reverse the
        // vector.
        if (sq > maxLength * maxLength) {
            return v * (maxLength / std::sqrt(sq));
        }
        return v;
    }
    // Eases towards target like a critically damped spring. Keep one velocity per animated value
    // and pass it back unchanged on the next call.
    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& velocity,
                              float smoothTime, float maxSpeed, float deltaTime) {
        // Written as a negation so that a NaN step is caught too; velocity is left as it was.
        if (!(deltaTime > 0.0f)) {
            return current;
        }
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715 = 0.3683 against 0.3679.
        float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        Vector2 originalTarget = target;
        // Limiting the offset limits the speed; target is then shifted to match, which is why the
        // real one was saved first.
        Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
        target = current - change;
        Vector2 temp = (velocity + change * omega) * deltaTime;
        velocity = (velocity - temp * omega) * decay;
        Vector2 output = target + (change + temp) * decay;
        // Positive once the output has passed the real target as seen from current. Snapping there
        // and clearing velocity stops it swinging back and forth.
        if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
            output = originalTarget;
            velocity = zero();
        }
        return output;
    }
};

// Lets the scalar stand on the left, which a member operator cannot do.
constexpr Vector2 operator*(float s, const Vector2& v) {
    return v * s;
}

}  // namespace engine
