/*
 * Builds transform matrices, inverts them and takes them apart again. Storage is column-major:
 * element (row, column) is at column * 4 + row, with the axes in the first three columns and the
 * position in the fourth. The determinant and the inverse share one cofactor computation in
 * double, and rotation depends on the signed scale that lossyScale reports.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
    // The products below form a rotation only for a unit quaternion; any other length would leak
    // into the scale.
    Quaternion q = rotation.normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    // Each of the first three columns is a rotated axis times its scale, so scale acts before
    // rotation, and translation last. For 90 degrees about y, yy and wy are 0.5: the x column
    // becomes (0, 0, -1) and the z column (1, 0, 0).
    r.data = {(1.0f - 2.0f * (yy + zz)) * scale.x,
              2.0f * (xy + wz) * scale.x,
              2.0f * (xz - wy) * scale.x,
              0.0f,
              2.0f * (xy - wz) * scale.y,
              (1.0f - 2.0f * (xx + zz)) * scale.y,
              2.0f * (yz + wx) * scale.y,
              0.0f,
              2.0f * (xz + wy) * scale.z,
              2.0f * (yz - wx) * scale.z,
              (1.0f - 2.0f * (xx + yy)) * scale.z,
              0.0f,
              position.x,
              position.y,
              position.z,
              1.0f};
    return r;
}

namespace {

// Cofactors of a 4x4 matrix in double, by 2x2 sub-determinants of the top and bottom row pairs.
struct Cofactors {
    // The adjugate, not yet divided by det.
    double inv[16];
    double det;
};

Cofactors Compute(const std::array<float, 16>& f) {
    double a[16];
    for (int i = 0; i < 16; ++i) {
        a[i] = f[i];
    }
    // a[col * 4 + row]; write e(r, c).
    auto e = [&](int r, int c) { return a[c * 4 + r]; };
    // s0 to s5 are the 2x2 determinants of rows 0 and 1, and c0 to c5 those of rows 2 and 3, both
    // over the column pairs 01, 02, 03, 12, 13, 23.
    double s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    double s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    double s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    double s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    double s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    double s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    double c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    double c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    double c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    double c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    double c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    double c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    Cofactors out{};
    // Each top pair is multiplied by the bottom pair from the other two columns, so the indices
    // add up to 5. For the diagonal 2, 3, 4, 5 only s0 * c5 = 6 * 20 = 120 remains; inv(0, 0) is 3
    // * 20 = 60, and 60 / 120 gives 0.5.
    out.det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Adjugate, written as inv(r, c) into column-major storage.
    auto set = [&](int r, int c, double v) { out.inv[c * 4 + r] = v; };
    set(0, 0, e(1, 1) * c5 - e(1, 2) * c4 + e(1, 3) * c3);
    set(0, 1, -e(0, 1) * c5 + e(0, 2) * c4 - e(0, 3) * c3);
    set(0, 2, e(3, 1) * s5 - e(3, 2) * s4 + e(3, 3) * s3);
    set(0, 3, -e(2, 1) * s5 + e(2, 2) * s4 - e(2, 3) * s3);
    set(1, 0, -e(1, 0) * c5 + e(1, 2) * c2 - e(1, 3) * c1);
    set(1, 1, e(0, 0) * c5 - e(0, 2) * c2 + e(0, 3) * c1);
    set(1, 2, -e(3, 0) * s5 + e(3, 2) * s2 - e(3, 3) * s1);
    set(1, 3, e(2, 0) * s5 - e(2, 2) * s2 + e(2, 3) * s1);
    set(2, 0, e(1, 0) * c4 - e(1, 1) * c2 + e(1, 3) * c0);
    set(2, 1, -e(0, 0) * c4 + e(0, 1) * c2 - e(0, 3) * c0);
    set(2, 2, e(3, 0) * s4 - e(3, 1) * s2 + e(3, 3) * s0);
    set(2, 3, -e(2, 0) * s4 + e(2, 1) * s2 - e(2, 3) * s0);
    set(3, 0, -e(1, 0) * c3 + e(1, 1) * c1 - e(1, 2) * c0);
    set(3, 1, e(0, 0) * c3 - e(0, 1) * c1 + e(0, 2) * c0);
    set(3, 2, -e(3, 0) * s3 + e(3, 1) * s1 - e(3, 2) * s0);
    set(3, 3, e(2, 0) * s3 - e(2, 1) * s1 + e(2, 2) * s0);
    return out;
}

}  // namespace

float Matrix4x4::determinant() const {
    // Narrowing to float can turn a tiny determinant into 0: a uniform scale of 1e-16 gives about
    // 1e-48. inverse() tests the double and still inverts such a matrix.
    return static_cast<float>(Compute(data).det);
}

Matrix4x4 Matrix4x4::inverse() const {
    Cofactors c = Compute(data);
    // A singular matrix, or one whose determinant is infinite or NaN, yields the zero matrix,
    // which callers can test for.
    if (c.det == 0.0 || !std::isfinite(c.det)) {
        return zero();
    }
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) {
        r.data[i] = static_cast<float>(c.inv[i] / c.det);
    }
    return r;
}

namespace {

// The triple product; its sign tells whether the three axes are mirrored.
float Det3(const Vector3& a, const Vector3& b, const Vector3& c) {
    return Vector3::Dot(a, Vector3::Cross(b, c));
}

}  // namespace

Vector3 Matrix4x4::lossyScale() const {
    Vector3 c0 = GetColumn(0).ToVector3();
    Vector3 c1 = GetColumn(1).ToVector3();
    Vector3 c2 = GetColumn(2).ToVector3();
    Vector3 s{c0.magnitude(), c1.magnitude(), c2.magnitude()};
    // Lengths cannot show a reflection, so a mirrored matrix gets its minus sign on x, whichever
    // axis was flipped. A scale of (1, -1, 1) reads back as (-1, 1, 1), and rotation() makes up
    // the difference with a half turn about z.
    if (Det3(c0, c1, c2) < 0.0f) {
        s.x = -s.x;
    }
    return s;
}

Quaternion Matrix4x4::rotation() const {
    Vector3 s = lossyScale();
    // A flattened axis has no direction left and would divide by zero below.
    if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) {
        return Quaternion::identity();
    }
    // Dividing by the signed x scale removes any reflection, which a quaternion cannot represent.
    Vector3 right = GetColumn(0).ToVector3() / s.x;
    Vector3 up = GetColumn(1).ToVector3() / s.y;
    Vector3 forward = GetColumn(2).ToVector3() / s.z;
    return Quaternion::FromAxes(right, up, forward);
}

}  // namespace engine
