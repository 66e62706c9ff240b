/*
 * Stateless geometry helpers for lines, planes, angles and random vectors, with checks for values
 * that are not finite. Degenerate input, such as parallel planes or a line of no length, is caught
 * by small thresholds before a division and gets a fixed or nearby result. Only the random
 * overload without a source depends on the current world.
 */
#include "core/VectorUtil.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace Tarsel::Vantor {

namespace {

using engine::Quaternion;
using engine::Vector3;

bool IsFinite(float f) {
    return std::isfinite(f);
}

// The current culture's default text of a float: its shortest round-trip digits.
std::string FormatComponent(float value) {
    return engine::ToString(value);
}

}  // namespace

// Gives the nearest point on the segment, not on the endless line. From (0,0,0) to (10,0,0), the
// point (12,3,0) projects to 12, is clamped to 10 and yields (10,0,0).
Vector3 VectorUtil::ProjectPointLine(const Vector3& point, const Vector3& lineStart,
                                     const Vector3& lineEnd) {
    const Vector3 d = lineEnd - lineStart;
    const float len = d.magnitude();
    // Ends that nearly coincide are not normalised, which avoids dividing by zero; the result then
    // stays practically at `lineStart`.
    const Vector3 u = len > 1e-6f ? d / len : d;
    const float s = engine::Mathf::Clamp(Vector3::Dot(point - lineStart, u), 0.0f, len);
    return lineStart + u * s;
}

void VectorUtil::PlanePlaneIntersection(Vector3& linePoint, Vector3& lineVec,
                                        const Vector3& plane1Position, const Vector3& plane1Normal,
                                        const Vector3& plane2Position,
                                        const Vector3& plane2Normal) {
    // The outputs are written before the planes are fully read, so they must not be the same
    // objects as the inputs.
    linePoint = Vector3::zero();
    lineVec = Vector3::Cross(plane1Normal, plane2Normal);
    // `w` lies in plane 2 at right angles to the shared line, so moving along it from plane 2's
    // position stays in that plane until plane 1 is met. For x = 2 and y = 3 with unit normals,
    // `w` is (1,0,0) and the point is (2,3,0).
    const Vector3 w = Vector3::Cross(plane2Normal, lineVec);
    const float den = Vector3::Dot(plane1Normal, w);
    // `den` equals the squared length of `lineVec`. For parallel planes both are near zero and the
    // point stays at the origin, so callers tell this case by `lineVec`.
    if (std::fabs(den) > 1e-6f) {
        linePoint = plane2Position +
                    w * (Vector3::Dot(plane1Normal, plane1Position - plane2Position) / den);
    }
}

bool VectorUtil::PlanesIntersectionAtSinglePoint(
    Vector3& intersectionPoint, const Vector3& plane1Position, const Vector3& plane1Normal,
    const Vector3& plane2Position, const Vector3& plane2Normal, const Vector3& plane3Position,
    const Vector3& plane3Normal) {
    const float det = Vector3::Dot(Vector3::Cross(plane1Normal, plane2Normal), plane3Normal);
    // The sign of the triple product only tells the planes' order, not whether they meet.
    if (std::fabs(det) < 1e-4f) {
        intersectionPoint = Vector3::zero();
        return false;
    }
    // Each plane is written as normal · x + d = 0 and the three equations are solved together.
    // Planes x = 1, y = 2 and z = 3 give d values of -1, -2 and -3, a determinant of 1 and the
    // point (1,2,3).
    const float d1 = -Vector3::Dot(plane1Normal, plane1Position);
    const float d2 = -Vector3::Dot(plane2Normal, plane2Position);
    const float d3 = -Vector3::Dot(plane3Normal, plane3Position);
    intersectionPoint = (Vector3::Cross(plane2Normal, plane3Normal) * -d1 -
                         Vector3::Cross(plane3Normal, plane1Normal) * d2 -
                         Vector3::Cross(plane1Normal, plane2Normal) * d3) /
                        det;
    return true;
}

Vector3 VectorUtil::Sanitize(const Vector3& sv) {
    return {IsFinite(sv.x) ? sv.x : 0.0f, IsFinite(sv.y) ? sv.y : 0.0f,
            IsFinite(sv.z) ? sv.z : 0.0f};
}

// One bad component replaces the whole rotation, because zeroing it alone would leave a different,
// unnormalised rotation.
Quaternion VectorUtil::Sanitize(const Quaternion& q) {
    if (!IsFinite(q.x) || !IsFinite(q.y) || !IsFinite(q.z) || !IsFinite(q.w)) {
        return Quaternion::identity();
    }
    return q;
}

bool VectorUtil::IsSane(const Vector3& v) {
    return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z);
}

// Compares lengths, not components, and returns one of the three vectors unchanged. On a tie the
// later argument wins, as in Min.
Vector3 VectorUtil::Max(const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 w = a.magnitude() > b.magnitude() ? a : b;
    return w.magnitude() > c.magnitude() ? w : c;
}

Vector3 VectorUtil::Min(const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 w = a.magnitude() < b.magnitude() ? a : b;
    return w.magnitude() < c.magnitude() ? w : c;
}

std::string VectorUtil::VectorToString(const Vector3& v) {
    return "(" + FormatComponent(v.x) + ", " + FormatComponent(v.y) + ", " + FormatComponent(v.z) +
           ")";
}

std::string VectorUtil::QuaternionToString(const Quaternion& q) {
    return "(" + FormatComponent(q.x) + ", " + FormatComponent(q.y) + ", " + FormatComponent(q.z) +
           ", " + FormatComponent(q.w) + ")";
}

// Both vectors must have unit length. The angle is measured from the plane in degrees: 0 for a
// vector lying in it, 90 along the normal and -90 against it.
float VectorUtil::GetVectorPlaneAngle(const Vector3& vector, const Vector3& planeNormal) {
    // Rounding can push the product of two unit vectors just past 1, where asin has no value.
    const float sine = engine::Mathf::Clamp(Vector3::Dot(vector, planeNormal), -1.0f, 1.0f);
    return std::asin(sine) * 57.29578f;
}

Vector3 VectorUtil::Random(float min, float max) {
    return Random(min, max, engine::World::Current().random());
}

Vector3 VectorUtil::Random(float min, float max, engine::RandomSource& random) {
    // Each component is drawn separately, so results fill a cube rather than a sphere. The order
    // x, y, z decides which draw of the source goes to which component.
    const float x = random.Range(min, max);
    const float y = random.Range(min, max);
    const float z = random.Range(min, max);
    return {x, y, z};
}

// Maps `value` from the range min..max onto a..b: with a = 10, b = 20, min = 0 and max = 4, a
// value of 1 gives 12.5. There is no clamping, so 6 gives 25, and `min` must differ from `max`.
float VectorUtil::InterpolateScalar(float a, float b, float min, float max, float value) {
    return a + (b - a) * (value - min) / (max - min);
}

}  // namespace Tarsel::Vantor
