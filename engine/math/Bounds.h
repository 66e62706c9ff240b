/*
 * Keeps an axis-aligned box as a centre and half-size and works out its corners on demand. Changes
 * expressed as corners go through SetMinMax, which turns them back into centre and half-size, so
 * that conversion lives in one place. The queries compare against the corners axis by axis, and
 * the ray test clips the ray against the three pairs of faces.
 */
#pragma once

#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned box. Boundaries count as inside.
struct Bounds {
    Vector3 center;
    // Half the size on each axis. A negative value puts min above max, and then no point is
    // contained.
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& centerValue, const Vector3& size)
        : center(centerValue), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr void SetSize(const Vector3& value) { extents = value * 0.5f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    // The corners are taken as given, not sorted, so min must not exceed max on any axis. From 1
    // and 5 the half-size becomes 2 and the centre 3.
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    // max() is evaluated before SetMinMax writes anything, so the opposite corner stays where it
    // was.
    constexpr void SetMin(const Vector3& value) { SetMinMax(value, max()); }
    constexpr void SetMax(const Vector3& value) { SetMinMax(min(), value); }

    constexpr bool Contains(const Vector3& p) const {
        Vector3 lo = min();
        Vector3 hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    // The present box stays inside the result, so a box around a set of points has to start at one
    // of them.
    constexpr void Encapsulate(const Vector3& p) {
        SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p));
    }
    constexpr void Encapsulate(const Bounds& b) {
        SetMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max()));
    }
    // Grows the size (not the extents) by amount on every axis.
    constexpr void Expand(float amount) { extents += Vector3::one() * (amount * 0.5f); }
    constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }
    constexpr bool Intersects(const Bounds& b) const {
        Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z &&
               hi.z >= blo.z;
    }
    // A point inside comes back unchanged, which makes SqrDistance 0 there.
    constexpr Vector3 ClosestPoint(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y),
                Mathf::Clamp(p.z, lo.z, hi.z)};
    }
    constexpr float SqrDistance(const Vector3& p) const {
        return (ClosestPoint(p) - p).sqrMagnitude();
    }
    // Slab test. distance: where the ray enters the box, 0 when it starts inside.
    bool IntersectRay(const Ray& ray, float& distance) const {
        Vector3 lo = min(), hi = max();
        float tNear = 0.0f;
        float tFar = Mathf::Infinity;
        for (int axis = 0; axis < 3; ++axis) {
            float o = ray.origin[axis];
            float d = ray.direction[axis];
            // A ray parallel to these faces never crosses them: it misses if it starts outside the
            // slab, otherwise this axis sets no limit. This also avoids dividing by zero.
            if (d == 0.0f) {
                if (o < lo[axis] || o > hi[axis]) {
                    distance = 0.0f;
                    return false;
                }
                continue;
            }
            float t0 = (lo[axis] - o) / d;
            float t1 = (hi[axis] - o) / d;
            // With a negative direction the max face is met first; swapping keeps t0 as the entry.
            if (t0 > t1) {
                std::swap(t0, t1);
            }
            // Keep the latest entry and the earliest exit. tNear starts at 0, so a box wholly
            // behind the origin leaves tFar below it and misses.
            tNear = Mathf::Max(tNear, t0);
            tFar = Mathf::Min(tFar, t1);
            if (tNear > tFar) {
                distance = 0.0f;
                return false;
            }
        }
        distance = tNear;
        return true;
    }
    bool IntersectRay(const Ray& ray) const {
        float ignored = 0.0f;
        return IntersectRay(ray, ignored);
    }
    constexpr bool operator==(const Bounds& o) const {
        return center == o.center && extents == o.extents;
    }
    constexpr bool operator!=(const Bounds& o) const { return !(*this == o); }
};

}  // namespace engine
