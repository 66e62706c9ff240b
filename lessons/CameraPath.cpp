/*
 * Measures a polyline of path points and moves a scene object along it step by step. Segment i
 * joins points i and i + 1, and the distance methods build on GetSegmentDistance. The total is
 * computed once and kept, so StartPathValues must run again after the points change and before a
 * new flight. ApplySmoothPathMovement adds up its steps, which GetRemainingPathDistance subtracts
 * from the total.
 */
#include "lessons/CameraPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace Tarsel {

namespace {

// Gives degrees. Near-zero vectors yield 0 instead of a division by zero, and the clamp keeps a
// cosine rounded just above 1 out of acos, which would return NaN.
float AngleBetween(const engine::Vector3& a, const engine::Vector3& b) {
    const float m = a.magnitude() * b.magnitude();
    if (m <= 1e-12f) {
        return 0.0f;
    }
    const float c = std::clamp((a.x * b.x + a.y * b.y + a.z * b.z) / m, -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
}

}  // namespace

void CameraPath::StartPathValues() {
    m_totalDistance = -1.0f;
    m_smoothDistance = 0.0f;
    GetTotalDistance();
}

float CameraPath::GetSegmentDistance(int i) const {
    if (i < 0 || i + 1 >= static_cast<int>(m_pathPoints.size())) {
        return 0.0f;
    }
    return engine::Vector3::Distance(m_pathPoints[static_cast<std::size_t>(i)].m_pointPosition,
                                     m_pathPoints[static_cast<std::size_t>(i) + 1].m_pointPosition);
}

float CameraPath::GetTotalDistance() {
    if (m_totalDistance != -1.0f) {
        return m_totalDistance;
    }
    if (m_pathPoints.size() < 2) {
        engine::Log::Error("Invalid path length");
        // The failure is not cached: m_totalDistance stays -1, so later calls check and log again
        // until there are two points.
        return -1.0f;
    }
    float total = 0.0f;
    for (int i = 0; i + 1 < static_cast<int>(m_pathPoints.size()); ++i) {
        total += GetSegmentDistance(i);
    }
    m_totalDistance = total;
    return total;
}

int CameraPath::GetCurrentPathSegment(float t) {
    const float total = GetTotalDistance();
    float end = 0.0f;
    for (int i = 0; i + 1 < static_cast<int>(m_pathPoints.size()); ++i) {
        end += GetSegmentDistance(i);
        // With segments of 10 and 30 and t = 0.25 the target is 10; the strict comparison passes
        // over segment 0 and returns 1, so a point belongs to the segment it starts.
        if (end > t * total) {
            return i;
        }
    }
    engine::Log::Error("t needs to be between 0 and 1");
    return -1;
}

float CameraPath::GetAcumulatedDistance(int i) const {
    float sum = 0.0f;
    for (int k = 0; k < i; ++k) {
        sum += GetSegmentDistance(k);
    }
    return sum;
}

float CameraPath::GetRemainingDistance(int i) const {
    float sum = 0.0f;
    for (int k = i; k + 1 < static_cast<int>(m_pathPoints.size()); ++k) {
        sum += GetSegmentDistance(k);
    }
    return sum;
}

PathPoint CameraPath::LerpPoint(const PathPoint& from, const PathPoint& to, int i, bool post) {
    const float total = GetTotalDistance();
    const float before = GetAcumulatedDistance(i);
    const float s0 = before / total;
    const float s1 = (before + GetSegmentDistance(i)) / total;
    // Finds the factor that stretches segment i to the path's start (t = 0) or end (t = 1). With
    // lengths 10 and 30, segment 1 spans 0.25 to 1, so the pre factor is -1/3: 10 units before its
    // first point.
    const float k = post ? (1.0f - s0) / (s1 - s0) : -s0 / (s1 - s0);
    PathPoint point;
    point.m_pointPosition = from.m_pointPosition + (to.m_pointPosition - from.m_pointPosition) * k;
    point.m_pointRotation =
        engine::Quaternion::LerpUnclamped(engine::Quaternion::Euler(from.m_pointRotation),
                                          engine::Quaternion::Euler(to.m_pointRotation), k)
            .eulerAngles();
    return point;
}

PathPoint CameraPath::GetPreLerpPoint(const PathPoint& from, const PathPoint& to, int i) {
    return LerpPoint(from, to, i, false);
}

PathPoint CameraPath::GetPostLerpPoint(const PathPoint& from, const PathPoint& to, int i) {
    return LerpPoint(from, to, i, true);
}

void CameraPath::ApplySmoothPathMovement(engine::SceneObject& holderToMove, int& currentPoint,
                                         float v) {
    const int last = static_cast<int>(m_pathPoints.size()) - 1;
    if (currentPoint >= last || currentPoint < 0) {
        return;
    }
    engine::Transform& holder = holderToMove.transform();
    const engine::Vector3 p = holder.position();
    const engine::Vector3 target =
        m_pathPoints[static_cast<std::size_t>(currentPoint) + 1].m_pointPosition;
    const engine::Vector3 d = (target - p).normalized();
    m_smoothDistance += v;
    const engine::Vector3 n = p + d * v;
    // Landing exactly on the corner counts as passing it: the direction to it is then
    // undefined, and staying would stop the flight for good.
    const bool onTarget = engine::Vector3::Distance(n, target) < 1e-5f;
    // Short of the corner, d and the way left point alike, at an angle near 0; beyond it they are
    // opposed, near 180. A larger angle than 2 degrees therefore means the corner was crossed.
    if (!onTarget && AngleBetween(d, target - n) <= 2.0f) {
        holder.SetPosition(n);
        return;
    }
    ++currentPoint;
    const engine::Vector3 corner =
        m_pathPoints[static_cast<std::size_t>(currentPoint)].m_pointPosition;
    if (currentPoint < last) {
        const float r = engine::Vector3::Distance(n, corner);
        const engine::Vector3 next =
            m_pathPoints[static_cast<std::size_t>(currentPoint) + 1].m_pointPosition;
        // The overshoot carries over into the next segment: 1 unit short of the corner with v = 3
        // gives r = 2, so the holder lands 2 units beyond it.
        holder.SetPosition(corner + (next - corner).normalized() * r);
    } else {
        // At the last point the overshoot is dropped, and later calls return at the guard above.
        holder.SetPosition(corner);
    }
}

}  // namespace Tarsel
