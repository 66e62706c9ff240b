#pragma once

#include <string>

#include "engine/core/RandomSource.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Tarsel {

namespace Vantor {

// Geometry helpers of the shot physics, the course tools and the round start-up.
class VectorUtil {
public:
    // The point of the segment nearest to `point`; a degenerate segment gives `lineStart`.
    static engine::Vector3 ProjectPointLine(const engine::Vector3& point,
                                            const engine::Vector3& lineStart,
                                            const engine::Vector3& lineEnd);

    // The line where two planes (point and normal each) meet: `lineVec` is the cross product of
    // the normals, not normalised. Parallel planes give a zero point and a (near) zero vector.
    static void PlanePlaneIntersection(engine::Vector3& linePoint, engine::Vector3& lineVec,
                                       const engine::Vector3& plane1Position,
                                       const engine::Vector3& plane1Normal,
                                       const engine::Vector3& plane2Position,
                                       const engine::Vector3& plane2Normal);

    // The one point three planes share, whatever order they are given in. False, with a zero
    // point, when they do not meet in a single point.
    static bool PlanesIntersectionAtSinglePoint(engine::Vector3& intersectionPoint,
                                                const engine::Vector3& plane1Position,
                                                const engine::Vector3& plane1Normal,
                                                const engine::Vector3& plane2Position,
                                                const engine::Vector3& plane2Normal,
                                                const engine::Vector3& plane3Position,
                                                const engine::Vector3& plane3Normal);

    // Components that are not finite numbers become 0.
    static engine::Vector3 Sanitize(const engine::Vector3& sv);
    // The identity when any component is not a finite number.
    static engine::Quaternion Sanitize(const engine::Quaternion& q);
    static bool IsSane(const engine::Vector3& v);

    // The longest (shortest) of three vectors; on equal lengths the later argument wins.
    static engine::Vector3 Max(const engine::Vector3& a, const engine::Vector3& b,
                               const engine::Vector3& c);
    static engine::Vector3 Min(const engine::Vector3& a, const engine::Vector3& b,
                               const engine::Vector3& c);

    // "(x, y, z)" and "(x, y, z, w)", each number in the current culture's default format (its
    // shortest round-trip text).
    static std::string VectorToString(const engine::Vector3& v);
    static std::string QuaternionToString(const engine::Quaternion& q);

    // Degrees between a unit vector and a plane of unit normal, positive on the normal's side.
    static float GetVectorPlaneAngle(const engine::Vector3& vector,
                                     const engine::Vector3& planeNormal);

    // x, y and z drawn in that order, each uniform in [min, max]; by default from the world's
    // generator.
    static engine::Vector3 Random(float min, float max);
    static engine::Vector3 Random(float min, float max, engine::RandomSource& random);

    // Maps [min, max] linearly onto [a, b], without clamping.
    static float InterpolateScalar(float a, float b, float min, float max, float value);
};

}  // namespace Vantor

// The rectangle as (x, y, width, height).
class VectorUtil {
public:
    static engine::Vector4 ToVector(const engine::Rect& rect) {
        return {rect.x, rect.y, rect.width, rect.height};
    }
};

}  // namespace Tarsel
