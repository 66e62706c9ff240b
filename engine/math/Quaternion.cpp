/*
 * Converts rotations between quaternions and Euler angles, angle and axis, or a set of basis axes,
 * and measures and blends them. Float inputs are widened by ToD, scaled to unit length where the
 * maths needs it, worked on in double and narrowed again by ToF as the last step. LookRotation and
 * FromAxes build a 3x3 matrix and share FromMatrix, while eulerAngles goes the other way through
 * ToMatrix. RotateTowards builds on Angle and SlerpUnclamped. No state is kept between calls.
 */
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// Quaternion work is done in double: the inputs are floats, so the results are then as exact as
// a float can hold, which keeps Euler round trips and near-opposite directions stable.
struct D3 {
    double x, y, z;
};
struct DQ {
    double x, y, z, w;
};

D3 ToD(const Vector3& v) {
    return {v.x, v.y, v.z};
}
DQ ToD(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion ToF(const DQ& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}
double DotD(const D3& a, const D3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
D3 CrossD(const D3& a, const D3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const D3& a) {
    return std::sqrt(DotD(a, a));
}
// Lengths below 1e-20 give the identity, so a zero quaternion reads as no rotation instead of
// dividing by zero.
DQ Normalized(const DQ& q) {
    double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n < 1e-20) {
        return {0.0, 0.0, 0.0, 1.0};
    }
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}
// The product applies b first and then a, the same order as Quaternion::operator*.
DQ Multiply(const DQ& a, const DQ& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotation matrix (row, column) of a unit quaternion.
struct D33 {
    double m[3][3];
};
// q must be unit length: the 1 - 2(...) terms rely on it, so callers normalise first. The columns
// are the rotated x, y and z axes.
D33 ToMatrix(const DQ& q) {
    D33 r{};
    r.m[0][0] = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    r.m[0][1] = 2.0 * (q.x * q.y - q.z * q.w);
    r.m[0][2] = 2.0 * (q.x * q.z + q.y * q.w);
    r.m[1][0] = 2.0 * (q.x * q.y + q.z * q.w);
    r.m[1][1] = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    r.m[1][2] = 2.0 * (q.y * q.z - q.x * q.w);
    r.m[2][0] = 2.0 * (q.x * q.z - q.y * q.w);
    r.m[2][1] = 2.0 * (q.y * q.z + q.x * q.w);
    r.m[2][2] = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
    return r;
}

// Each branch takes s as four times one component and divides by it, so the branch is chosen to
// keep that component well away from zero. A positive trace means w is above 0.5; otherwise the
// largest diagonal entry picks x, y or z. For half a turn about x the diagonal is 1, -1, -1: the
// trace is -1, s is 4 and x comes out as 1, where the first branch would have divided by zero.
DQ FromMatrix(const D33& r) {
    const auto& m = r.m;
    double trace = m[0][0] + m[1][1] + m[2][2];
    DQ q{};
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, s / 4.0};
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2.0;
        q = {s / 4.0, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
    } else if (m[1][1] > m[2][2]) {
        double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2.0;
        q = {(m[0][1] + m[1][0]) / s, s / 4.0, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
    } else {
        double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2.0;
        q = {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, s / 4.0, (m[1][0] - m[0][1]) / s};
    }
    // Absorbs the small length error left by axes that are not exactly orthonormal.
    return Normalized(q);
}

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

float WrapDegrees(double radians) {
    // fmod keeps the sign of its input, so -90 degrees stays -90 here and becomes 270 below.
    double d = std::fmod(radians * kRad2Deg, 360.0);
    if (d < 0.0) {
        d += 360.0;
    }
    // A value just under 360 can round up to it as a float.
    float f = static_cast<float>(d);
    return f >= 360.0f ? 0.0f : f;
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Half angles, because a quaternion holds the sine and cosine of half the turn: y = 90 alone
    // gives (0, 0.7071, 0, 0.7071).
    double hx = xDegrees * kDeg2Rad * 0.5;
    double hy = yDegrees * kDeg2Rad * 0.5;
    double hz = zDegrees * kDeg2Rad * 0.5;
    double sx = std::sin(hx), cx = std::cos(hx);
    double sy = std::sin(hy), cy = std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    // Expanded qy * qx * qz.
    return ToF({cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
                cy * cx * sz - sy * sx * cz, cy * cx * cz + sy * sx * sz});
}

Vector3 Quaternion::eulerAngles() const {
    D33 r = ToMatrix(Normalized(ToD(*this)));
    const auto& m = r.m;
    // R = Ry * Rx * Rz, so m[1][2] = -sin x and the rest of row 1 / column 2 carry cos x.
    double cosX = std::hypot(m[1][0], m[1][1]);
    // cosX is never negative, so x lands within 90 degrees of zero before wrapping. Euler(100, 0,
    // 0) therefore reads back as about (80, 180, 180), which is the same rotation.
    double ax = std::atan2(-m[1][2], cosX);
    // Near x = +-90 degrees y and z turn about the same axis: take y with z = 0.
    double ay = cosX > 1e-6 ? std::atan2(m[0][2], m[2][2]) : std::atan2(-m[2][0], m[0][0]);
    // z from what is left after undoing y and x, which absorbs any error of y near the pole.
    double sx = std::sin(ax), cx = std::cos(ax);
    double sy = std::sin(ay), cy = std::cos(ay);
    // rz0 and rz1 are cos z and sin z: the top two entries in the first column of the matrix once
    // y and then x are undone.
    double rz0 = cy * m[0][0] - sy * m[2][0];
    double rz1 = sy * sx * m[0][0] + cx * m[1][0] + cy * sx * m[2][0];
    double az = std::atan2(rz1, rz0);
    return {WrapDegrees(ax), WrapDegrees(ay), WrapDegrees(az)};
}

// The axis may have any length, since dividing the sine by it normalises on the way. For 90
// degrees about (0, 2, 0), s is 0.3536 and y becomes 0.7071.
Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    D3 a = ToD(axis);
    double length = Length(a);
    if (length <= 1e-12 || !std::isfinite(length)) {
        return identity();
    }
    double half = degrees * kDeg2Rad * 0.5;
    double s = std::sin(half) / length;
    return ToF({a.x * s, a.y * s, a.z * s, std::cos(half)});
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    DQ q = Normalized(ToD(*this));
    double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // With almost no vector part the axis has no usable direction, so a fixed one is returned.
    // This also covers w = -1, which reports 0 rather than 360 degrees.
    if (s < 1e-9) {
        degrees = 0.0f;
        axis = Vector3::right();
        return;
    }
    // s is never negative but w can be, which is how angles above 180 arise: s = 0.7071 with w =
    // -0.7071 gives 270.
    degrees = static_cast<float>(2.0 * std::atan2(s, q.w) * kRad2Deg);
    axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
}

Quaternion Quaternion::FromAxes(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // The axes become the matrix columns. They must satisfy Cross(right, up) = forward, as a
    // mirrored set is not a rotation.
    D33 r{{{right.x, up.x, forward.x}, {right.y, up.y, forward.y}, {right.z, up.z, forward.z}}};
    return ToF(FromMatrix(r));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    D3 f = ToD(forward);
    double fl = Length(f);
    if (fl <= 1e-12 || !std::isfinite(fl)) {
        return identity();
    }
    f = {f.x / fl, f.y / fl, f.z / fl};
    D3 u = ToD(up);
    D3 r = CrossD(u, f);
    double rl = Length(r);
    // f is unit length, so this length is that of u times the sine of the angle between them.
    // Scaling the limit by u makes the test depend on the angle alone, and a zero up also ends
    // here.
    if (rl <= 1e-6 * Length(u)) {
        return FromToRotation(Vector3::forward(), forward);
    }
    r = {r.x / rl, r.y / rl, r.z / rl};
    // f and r are unit length and orthogonal, so this needs no normalising.
    D3 trueUp = CrossD(f, r);
    D33 m{{{r.x, trueUp.x, f.x}, {r.y, trueUp.y, f.y}, {r.z, trueUp.z, f.z}}};
    return ToF(FromMatrix(m));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    D3 f = ToD(from);
    D3 t = ToD(to);
    double fl = Length(f);
    double tl = Length(t);
    if (fl <= 1e-12 || tl <= 1e-12 || !std::isfinite(fl) || !std::isfinite(tl)) {
        return identity();
    }
    f = {f.x / fl, f.y / fl, f.z / fl};
    t = {t.x / tl, t.y / tl, t.z / tl};
    D3 h{f.x + t.x, f.y + t.y, f.z + t.z};
    double hl = Length(h);
    // Nearly opposite directions cancel out and leave no half-way direction. Half a turn has w = 0
    // and the axis itself as vector part, so the axis must be unit length.
    if (hl < 1e-6) {
        Vector3 axis = Vector3::AnyOrthogonal(from);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way vector: q = (f x h, f . h) is exact for any angle short of a half turn.
    h = {h.x / hl, h.y / hl, h.z / hl};
    D3 c = CrossD(f, h);
    return ToF(Normalized({c.x, c.y, c.z, DotD(f, h)}));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    DQ qa = Normalized(ToD(a));
    DQ qb = Normalized(ToD(b));
    double d = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
    // q and -q are the same rotation; flipping one keeps the blend on the shorter arc.
    if (d < 0.0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        d = -d;
    }
    double wa, wb;
    // Nearly equal rotations would divide by a sine close to zero, so plain linear weights are
    // used. This also keeps a d rounded above 1 out of acos.
    if (d > 0.9999999) {
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(d);
        double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return ToF(Normalized({qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb,
                           qa.w * wa + qb.w * wb}));
}

// Takes the turn from a to b as conjugate(a) * b. The absolute w makes q and -q count alike and
// caps the result at 180, and atan2 stays precise for tiny angles where acos would not.
float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    DQ qa = Normalized(ToD(a));
    DQ qb = Normalized(ToD(b));
    DQ r = Multiply({-qa.x, -qa.y, -qa.z, qa.w}, qb);
    double s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return static_cast<float>(2.0 * std::atan2(s, std::abs(r.w)) * kRad2Deg);
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Returning `to` itself prevents overshoot, and the zero test guards the division below. With
    // 90 degrees to go and a step of 30, t is 1/3; a negative step gives a negative t and turns
    // away from `to`.
    if (angle == 0.0f || maxDegreesDelta >= angle) {
        return to;
    }
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

}  // namespace engine
