#pragma once

#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

ENGINE_ENUM(ECameraPath, "Tarsel.ECameraPath", none, tutorial_path_1, tutorial_path_2)

struct PathPoint {
    engine::Vector3 m_pointPosition;
    engine::Vector3 m_pointRotation;  // Euler angles, degrees

    const engine::Vector3& PointPosition() const { return m_pointPosition; }
    const engine::Vector3& PointRotation() const { return m_pointRotation; }
};

// A recorded camera flight: points with positions and rotations, flown straight from one to the
// next.
class CameraPath {
public:
    std::string name;
    ECameraPath m_eCameraPath = ECameraPath::none;
    std::vector<PathPoint> m_pathPoints;

    const std::vector<PathPoint>& PathPoints() const { return m_pathPoints; }

    void StartPathValues();
    float GetTotalDistance();
    float GetSegmentDistance(int i) const;
    // -1 (logged) when t is 1 or more.
    int GetCurrentPathSegment(float t);
    float GetAcumulatedDistance(int i) const;
    float GetRemainingDistance(int i) const;
    PathPoint GetPreLerpPoint(const PathPoint& from, const PathPoint& to, int i);
    PathPoint GetPostLerpPoint(const PathPoint& from, const PathPoint& to, int i);
    // Moves the holder v along the polyline; currentPoint is the last point passed.
    void ApplySmoothPathMovement(engine::SceneObject& holderToMove, int& currentPoint, float v);
    float GetRemainingPathDistance() { return GetTotalDistance() - m_smoothDistance; }

private:
    PathPoint LerpPoint(const PathPoint& from, const PathPoint& to, int i, bool post);

    float m_totalDistance = -1.0f;
    float m_smoothDistance = 0.0f;
};

}  // namespace Tarsel
