/*
 * Vector operations that need trigonometry, a spring step or a fallback axis. SlerpUnclamped and
 * RotateTowards split both inputs into length and unit direction, turn the first direction with
 * TurnAxis and TurnAbout, then scale the result by a separately blended length. Inputs no longer
 * than kNormalizeEpsilon have no usable direction, so both fall back to straight-line motion.
 * SmoothDamp keeps its state in the caller's velocity, which must be passed back on each step.
 */
#include "engine/math/Vector3.h"

namespace engine {

namespace {

// Turns unit vector `from` about unit `axis` (orthogonal to it) by `radians`.
Vector3 TurnAbout(const Vector3& from, const Vector3& axis, float radians) {
    // Rodrigues' rotation without its term along the axis, which is zero because from is
    // orthogonal to axis.
    return from * std::cos(radians) + Vector3::Cross(axis, from) * std::sin(radians);
}

// Unit axis to turn unit `from` towards unit `to` about; any orthogonal one when they are
// (anti)parallel.
Vector3 TurnAxis(const Vector3& from, const Vector3& to) {
    Vector3 axis = Vector3::Cross(from, to);
    float length = axis.magnitude();
    if (length > 1e-6f) {
        return axis / length;
    }
    return Vector3::AnyOrthogonal(from);
}

}  // namespace

Vector3 Vector3::AnyOrthogonal(const Vector3& v) {
    Vector3 n = v.normalized();
    if (n == zero()) {
        return zero();
    }
    // The helper must not be nearly parallel to n or the cross product would vanish: n = (1, 0, 0)
    // takes up and gives (0, 0, 1).
    Vector3 helper = Mathf::Abs(n.x) < 0.9f ? right() : up();
    return Cross(n, helper).normalized();
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // Written as a negation so that a NaN deltaTime also returns here.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) and stays stable for long frames: x = 1 gives 1 / 2.715, about 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 originalTarget = target;
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    // A positive dot product means the step went past the real target, so it lands there and drops
    // its speed.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = zero();
    }
    return output;
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float la = a.magnitude();
    float lb = b.magnitude();
    if (la <= kNormalizeEpsilon || lb <= kNormalizeEpsilon) {
        return LerpUnclamped(a, b, t);
    }
    Vector3 da = a / la;
    Vector3 db = b / lb;
    float angle = std::atan2(Cross(da, db).magnitude(), Dot(da, db));
    float length = la + (lb - la) * t;
    // Nearly parallel directions give no reliable turn axis, so they are blended linearly instead.
    if (angle < 1e-6f) {
        return LerpUnclamped(da, db, t).normalized() * length;
    }
    return TurnAbout(da, TurnAxis(da, db), angle * t) * length;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxDegreesDelta,
                               float maxMagnitudeDelta) {
    float la = current.magnitude();
    float lb = target.magnitude();
    if (la <= kNormalizeEpsilon || lb <= kNormalizeEpsilon) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    Vector3 da = current / la;
    Vector3 db = target / lb;
    float angle = Angle(da, db);
    float length = Mathf::MoveTowards(la, lb, maxMagnitudeDelta);
    if (angle <= maxDegreesDelta) {
        return db * length;
    }
    return TurnAbout(da, TurnAxis(da, db), maxDegreesDelta * Mathf::Deg2Rad) * length;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    normal = normal.normalized();
    if (normal == zero()) {
        normal = right();
    }
    tangent = ProjectOnPlane(tangent, normal).normalized();
    if (tangent == zero()) {
        tangent = AnyOrthogonal(normal);
    }
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
    OrthoNormalize(normal, tangent);
    // Tangent is already orthogonal to normal, so the second projection does not bring back any
    // part along normal.
    binormal = ProjectOnPlane(ProjectOnPlane(binormal, normal), tangent).normalized();
    if (binormal == zero()) {
        binormal = Cross(normal, tangent);
    }
}

}  // namespace engine
