#pragma once

#include <array>
#include <stdexcept>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// 4x4 matrix acting on column vectors (p' = M * p), stored column by column so that `data` can
// be handed to a renderer as it is.
struct Matrix4x4 {
    // data[column * 4 + row]
    std::array<float, 16> data{};

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : data{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w,
               c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        return {{1.0f, 0.0f, 0.0f, 0.0f},
                {0.0f, 1.0f, 0.0f, 0.0f},
                {0.0f, 0.0f, 1.0f, 0.0f},
                {0.0f, 0.0f, 0.0f, 1.0f}};
    }

    constexpr float& m(int row, int col) {
        CheckIndex(row);
        CheckIndex(col);
        return data[col * 4 + row];
    }
    constexpr float m(int row, int col) const {
        CheckIndex(row);
        CheckIndex(col);
        return data[col * 4 + row];
    }

    constexpr Vector4 GetColumn(int col) const {
        CheckIndex(col);
        return {data[col * 4], data[col * 4 + 1], data[col * 4 + 2], data[col * 4 + 3]};
    }
    constexpr void SetColumn(int col, const Vector4& v) {
        CheckIndex(col);
        data[col * 4] = v.x;
        data[col * 4 + 1] = v.y;
        data[col * 4 + 2] = v.z;
        data[col * 4 + 3] = v.w;
    }
    constexpr Vector4 GetRow(int row) const {
        CheckIndex(row);
        return {data[row], data[4 + row], data[8 + row], data[12 + row]};
    }
    constexpr void SetRow(int row, const Vector4& v) {
        CheckIndex(row);
        data[row] = v.x;
        data[4 + row] = v.y;
        data[8 + row] = v.z;
        data[12 + row] = v.w;
    }
    // The translation part.
    constexpr Vector3 GetPosition() const { return {data[12], data[13], data[14]}; }

    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static constexpr Matrix4x4 Translate(const Vector3& v) {
        Matrix4x4 r = identity();
        r.data[12] = v.x;
        r.data[13] = v.y;
        r.data[14] = v.z;
        return r;
    }
    static Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }
    static constexpr Matrix4x4 Scale(const Vector3& v) {
        Matrix4x4 r = identity();
        r.data[0] = v.x;
        r.data[5] = v.y;
        r.data[10] = v.z;
        return r;
    }

    constexpr Matrix4x4 operator*(const Matrix4x4& b) const {
        Matrix4x4 r;
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 4; ++row) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) {
                    sum += data[k * 4 + row] * b.data[col * 4 + k];
                }
                r.data[col * 4 + row] = sum;
            }
        }
        return r;
    }
    constexpr Vector4 operator*(const Vector4& v) const {
        return {data[0] * v.x + data[4] * v.y + data[8] * v.z + data[12] * v.w,
                data[1] * v.x + data[5] * v.y + data[9] * v.z + data[13] * v.w,
                data[2] * v.x + data[6] * v.y + data[10] * v.z + data[14] * v.w,
                data[3] * v.x + data[7] * v.y + data[11] * v.z + data[15] * v.w};
    }
    constexpr bool operator==(const Matrix4x4& o) const { return data == o.data; }
    constexpr bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

    // Full transform with the projective divide; a point sent to w = 0 (at infinity) comes back
    // undivided rather than as infinities.
    constexpr Vector3 MultiplyPoint(const Vector3& p) const {
        Vector4 r = *this * Vector4(p, 1.0f);
        if (r.w == 0.0f) {
            return r.ToVector3();
        }
        return r.ToVector3() / r.w;
    }
    // Affine transform (ignores the bottom row): the usual case for object transforms.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {data[0] * p.x + data[4] * p.y + data[8] * p.z + data[12],
                data[1] * p.x + data[5] * p.y + data[9] * p.z + data[13],
                data[2] * p.x + data[6] * p.y + data[10] * p.z + data[14]};
    }
    // Directions: no translation.
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {data[0] * v.x + data[4] * v.y + data[8] * v.z,
                data[1] * v.x + data[5] * v.y + data[9] * v.z,
                data[2] * v.x + data[6] * v.y + data[10] * v.z};
    }

    constexpr Matrix4x4 transpose() const {
        Matrix4x4 r;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                r.data[row * 4 + col] = data[col * 4 + row];
            }
        }
        return r;
    }
    float determinant() const;
    // A singular matrix has no inverse: the zero matrix is returned.
    Matrix4x4 inverse() const;
    bool isIdentity() const { return *this == identity(); }
    // Length of each basis column; x is negated when the basis is mirrored, so that
    // TRS(GetPosition(), rotation(), lossyScale()) rebuilds a matrix without shear.
    Vector3 lossyScale() const;
    // The rotation part with scale removed (identity when a column is degenerate).
    Quaternion rotation() const;

private:
    static constexpr void CheckIndex(int i) {
        if (i < 0 || i > 3) {
            throw std::out_of_range("Matrix4x4 index");
        }
    }
};

}  // namespace engine
