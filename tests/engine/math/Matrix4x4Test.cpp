/*
 * Checks matrices against the transforms they stand for. A pose can move a point directly or build
 * a matrix from the same position, rotation and scale, and the two must agree for products,
 * inverses and decomposition. The shared pose table feeds these checks, while hand-written
 * matrices cover storage order, the divide by w and inverses that are not plain transforms.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathExpect.h"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;
using mathtest::SameRotation;

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b,
                                      float tolerance = 1e-5f) {
    // Stops at the first element that is too far off and names its row and column.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            if (std::abs(a.m(row, col) - b.m(row, col)) > tolerance) {
                return ::testing::AssertionFailure()
                       << "element (" << row << ", " << col << "): " << a.m(row, col) << " vs "
                       << b.m(row, col);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// A transform as a scene hierarchy applies it: scale, then rotate, then move.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    // Works without any matrix, which makes it the independent reference for Matrix below.
    Vector3 Apply(const Vector3& p) const { return rotation * Vector3::Scale(scale, p) + position; }
    Matrix4x4 Matrix() const { return Matrix4x4::TRS(position, rotation, scale); }
};

// The poses mix plain, uneven and mirrored scales. The mirrored one is negative on x because
// lossyScale reports a mirror on that axis, which lets its scale be compared directly.
const Pose kPoses[] = {
    {{1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, 1}},
    {{-5, 0, 2}, Quaternion::Euler(-80, 170, 5), {2, 0.5f, 3}},
    {{0, 10, 0}, Quaternion::AngleAxis(33, {1, -1, 2}), {0.25f, 4, 1}},
    {{3, -1, 7}, Quaternion::Euler(45, 0, 90), {-1, 2, 1}},
};

TEST(Matrix4x4, StorageIsColumnMajor) {
    Matrix4x4 t = Matrix4x4::Translate({4, 5, 6});
    // An element sits at column * 4 + row, so index 12 is row 0 of column 3, the x translation. In
    // the same way, index 8 further down is row 0 of column 2.
    EXPECT_EQ(t.data[12], 4.0f);
    EXPECT_EQ(t.m(1, 3), 5.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(4, 5, 6, 1));
    EXPECT_EQ(t.GetRow(2), Vector4(0, 0, 1, 6));
    Matrix4x4 m = Matrix4x4::identity();
    m.SetColumn(1, {1, 2, 3, 4});
    EXPECT_EQ(m.m(2, 1), 3.0f);
    m.SetRow(0, {9, 8, 7, 6});
    EXPECT_EQ(m.data[8], 7.0f);
    EXPECT_EQ(m.transpose().m(1, 0), m.m(0, 1));
    // Row and column each run from 0 to 3, and an index outside that throws instead of reading a
    // neighbouring element.
    EXPECT_THROW(m.m(4, 0), std::out_of_range);
    EXPECT_THROW(m.GetColumn(-1), std::out_of_range);
}

TEST(Matrix4x4, TrsMatchesTheTransformComposition) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {-2, 3, 0.5f}};
    for (const Pose& pose : kPoses) {
        Matrix4x4 m = pose.Matrix();
        for (Vector3 p : points) {
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), pose.Apply(p), 1e-4f));
            EXPECT_TRUE(Near(m.MultiplyPoint(p), pose.Apply(p), 1e-4f));
            // A direction is rotated and scaled but not moved, so the position is taken off the
            // reference.
            EXPECT_TRUE(Near(m.MultiplyVector(p), pose.Apply(p) - pose.position, 1e-4f));
        }
        EXPECT_TRUE(
            NearMatrix(m, Matrix4x4::Translate(pose.position) * Matrix4x4::Rotate(pose.rotation) *
                              Matrix4x4::Scale(pose.scale)));
    }
}

TEST(Matrix4x4, ParentTimesChildIsTheNestedTransform) {
    const Pose& parent = kPoses[1];
    const Pose& child = kPoses[2];
    // The right factor acts first: the child matrix takes the point into the parent's space, then
    // the parent matrix takes it to the world.
    Matrix4x4 world = parent.Matrix() * child.Matrix();
    Vector3 p{0.5f, -1, 2};
    EXPECT_TRUE(Near(world.MultiplyPoint3x4(p), parent.Apply(child.Apply(p)), 1e-4f));
}

TEST(Matrix4x4, InverseUndoesTrs) {
    for (const Pose& pose : kPoses) {
        Matrix4x4 m = pose.Matrix();
        // Both orders are checked, as an inverse must cancel from either side.
        EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity()));
        EXPECT_TRUE(NearMatrix(m.inverse() * m, Matrix4x4::identity()));
        Vector3 p{1, 2, 3};
        EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f));
        // A rotation has determinant 1, so only the scale counts: 2 * 0.5 * 3 = 3 for the second
        // pose and -2 for the mirrored one.
        EXPECT_NEAR(m.determinant(), pose.scale.x * pose.scale.y * pose.scale.z, 1e-4f);
    }
    Matrix4x4 singular = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(singular.determinant(), 0.0f);
    // A matrix that flattens an axis has no inverse. The result is the zero matrix, not an
    // exception, so callers can test for it.
    EXPECT_EQ(singular.inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, RotationAndScaleComeBackOut) {
    for (const Pose& pose : kPoses) {
        Matrix4x4 m = pose.Matrix();
        Vector3 scale = m.lossyScale();
        EXPECT_TRUE(Near(scale, pose.scale, 1e-4f)) << "mirrored on x only here";
        EXPECT_TRUE(SameRotation(m.rotation(), pose.rotation, 1e-4f));
        EXPECT_TRUE(NearMatrix(Matrix4x4::TRS(m.GetPosition(), m.rotation(), scale), m, 1e-4f));
    }
    // A mirror on another axis comes back as a mirror on x with a different rotation, which
    // rebuilds the same matrix.
    Matrix4x4 mirrored = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 30, 0), {1, -2, 1});
    // The parts need not equal the ones passed in, so only the rebuilt matrix is compared.
    Matrix4x4 rebuilt =
        Matrix4x4::TRS(mirrored.GetPosition(), mirrored.rotation(), mirrored.lossyScale());
    EXPECT_TRUE(NearMatrix(rebuilt, mirrored, 1e-4f));
    // The x column has no length and so no direction to read a rotation from; identity is the
    // fallback.
    EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).rotation(), Quaternion::identity());
}

TEST(Matrix4x4, MultiplyPointDividesByW) {
    Matrix4x4 m = Matrix4x4::identity();
    m.SetRow(3, {0, 0, 1, 0});  // w = z
    // Here w is 2, so (2, 4, 2) is halved to (1, 2, 1). MultiplyPoint3x4 ignores the bottom row
    // and returns the point unchanged.
    EXPECT_TRUE(Near(m.MultiplyPoint({2, 4, 2}), {1, 2, 1}));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4({2, 4, 2}), {2, 4, 2}));
    // With z at 0, w is 0 too, and the result must still be finite.
    Vector3 atInfinity = m.MultiplyPoint({2, 4, 0});
    EXPECT_TRUE(std::isfinite(atInfinity.x) && std::isfinite(atInfinity.y));
}

TEST(Matrix4x4, GeneralInverse) {
    // The bottom row is not 0, 0, 0, 1 whether the lists are read as rows or as columns, so an
    // inverse that assumes a plain transform would fail here.
    Matrix4x4 m{{2, 0, 1, 0}, {1, 3, 0, 1}, {0, 1, 4, 0}, {1, 0, 0, 5}};
    EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity()));
    Matrix4x4 swapped = Matrix4x4::identity();
    swapped.SetColumn(0, {0, 1, 0, 0});
    swapped.SetColumn(1, {1, 0, 0, 0});
    // Swapping two columns of the identity flips the sign of the determinant. The zero in the top
    // left corner also means an elimination could not start without a row swap.
    EXPECT_EQ(swapped.determinant(), -1.0f);
}

}  // namespace
