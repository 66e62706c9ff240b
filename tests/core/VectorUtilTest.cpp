/*
 * Checks vector geometry helpers: projection on a segment, plane intersections, cleaning of
 * non-finite values, length comparisons, text forms, angles, random vectors and interpolation.
 * Most tests run a table of cases and compare with a tolerance wherever rounding may enter.
 * Functions that return results through reference parameters are given arguments preset to 9, so a
 * result that was never written shows up. Only the tests that depend on the current culture or the
 * default random generator use the world fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/VectorUtil.h"
#include "engine/core/Culture.h"
#include "engine/core/RandomSource.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Tarsel::Vantor::VectorUtil;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(VectorUtil, ProjectPointLine) {
    struct Case {
        const char* name;
        Vector3 point, start, end, expected;
    };
    // The result is limited to the segment. For "slanted" the fraction along it is (0*2 + 2*2) / 8
    // = 0.5, giving (1, 1, 0); for "beyond the end" it is 9 / 4 and stops at the end point. A
    // segment of zero length returns its start, where the fraction would divide by zero.
    const Case cases[] = {
        {"inside", {1, 5, 0}, {0, 0, 0}, {4, 0, 0}, {1, 0, 0}},
        {"beyond the end", {9, 1, 0}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}},
        {"before the start", {-3, 1, 0}, {0, 0, 0}, {4, 0, 0}, {0, 0, 0}},
        {"degenerate segment", {7, 7, 7}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
        {"slanted", {0, 2, 0}, {0, 0, 0}, {2, 2, 0}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(
            mathtest::Near(VectorUtil::ProjectPointLine(c.point, c.start, c.end), c.expected))
            << c.name;
    }
}

TEST(VectorUtil, PlanePlaneIntersection) {
    Vector3 point{9, 9, 9};
    Vector3 direction{9, 9, 9};
    // After the two outputs, each plane is passed as position, then normal. These are z = 0 and x
    // = 0, which meet in the y axis. The direction is the first normal crossed with the second, so
    // swapping the planes would flip its sign. The y of the point is left unchecked, because any
    // point on the line is a valid answer.
    VectorUtil::PlanePlaneIntersection(point, direction, {3, 0, 0}, {0, 0, 1}, {0, 4, 0},
                                       {1, 0, 0});
    EXPECT_TRUE(mathtest::Near(direction, {0, 1, 0}));
    EXPECT_NEAR(point.x, 0.0f, 1e-6f);
    EXPECT_NEAR(point.z, 0.0f, 1e-6f);

    // The first normal has length 2, so normals need not be unit vectors. The planes are z = 5 and
    // x + y = 2.
    VectorUtil::PlanePlaneIntersection(point, direction, {0, 0, 5}, {0, 0, 2}, {2, 0, 0},
                                       {1, 1, 0});
    EXPECT_NEAR(point.z, 5.0f, 1e-5f);  // on both planes
    EXPECT_NEAR(point.x + point.y, 2.0f, 1e-5f);

    // Parallel planes have no single line of intersection; both outputs are set to zero instead of
    // keeping old values.
    VectorUtil::PlanePlaneIntersection(point, direction, {0, 0, 0}, {0, 0, 1}, {0, 0, 1},
                                       {0, 0, 1});
    EXPECT_EQ(point, Vector3::zero());
    EXPECT_EQ(direction, Vector3::zero());
}

TEST(VectorUtil, ThreePlanesMeetWhateverTheirOrder) {
    struct Plane {
        Vector3 position, normal;
    };
    // Puts position and normal into the argument order of the function, so the cases can be
    // written as planes.
    auto intersect = [](const Plane& a, const Plane& b, const Plane& c, Vector3& point) {
        return VectorUtil::PlanesIntersectionAtSinglePoint(point, a.position, a.normal, b.position,
                                                           b.normal, c.position, c.normal);
    };
    struct Case {
        const char* name;
        Plane a, b, c;
        Vector3 expected;
    };
    const Vector3 p{1, -2, 0.5f};
    const Case cases[] = {
        {"axis planes",
         {{1, 0, 0}, {1, 0, 0}},
         {{0, 2, 0}, {0, 1, 0}},
         {{0, 0, 3}, {0, 0, 1}},
         {1, 2, 3}},
        {"slanted planes", {p, {1, 1, 0}}, {p, {0, 1, 1}}, {p, {1, 0, 1}}, p},
    };
    for (const Case& c : cases) {
        const Plane* planes[] = {&c.a, &c.b, &c.c};
        // All six permutations, so a solution that singles out one plane, for example to divide by
        // a component of its normal, cannot pass by lucky order.
        const int orders[6][3] = {{0, 1, 2}, {1, 0, 2}, {0, 2, 1}, {2, 1, 0}, {1, 2, 0}, {2, 0, 1}};
        for (const auto& order : orders) {
            Vector3 point;
            EXPECT_TRUE(intersect(*planes[order[0]], *planes[order[1]], *planes[order[2]], point))
                << c.name << " order " << order[0] << order[1] << order[2];
            EXPECT_TRUE(mathtest::Near(point, c.expected, 1e-5f))
                << c.name << " order " << order[0] << order[1] << order[2];
        }
    }

    Vector3 point{9, 9, 9};
    // Two parallel planes, then three planes through one line.
    EXPECT_FALSE(
        intersect({{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 1, 0}}, point));
    EXPECT_EQ(point, Vector3::zero());
    point = {9, 9, 9};
    // No two of these normals are parallel, but (1, 1, 0) is the sum of the other two, so the
    // three planes share the z axis and have no unique point. Failure also resets the output to
    // zero.
    EXPECT_FALSE(
        intersect({{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 1, 0}}, point));
    EXPECT_EQ(point, Vector3::zero());
}

TEST(VectorUtil, SanitizeAndIsSane) {
    // Vectors are repaired per component: NaN and either infinity become 0 and the finite
    // components stay.
    EXPECT_EQ(VectorUtil::Sanitize(Vector3{kNaN, 1, kInf}), (Vector3{0, 1, 0}));
    EXPECT_EQ(VectorUtil::Sanitize(Vector3{-kInf, 2, 3}), (Vector3{0, 2, 3}));
    EXPECT_EQ(VectorUtil::Sanitize(Vector3{1, 2, 3}), (Vector3{1, 2, 3}));

    const Quaternion q{0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_EQ(VectorUtil::Sanitize(q), q);
    for (int i = 0; i < 4; ++i) {
        // A fresh copy each round leaves exactly one bad component: NaN in x or z, minus infinity
        // in y or w. One is enough to replace the whole quaternion with identity, since zeroing a
        // single component would leave a different rotation.
        Quaternion bad = q;
        (i == 0 ? bad.x : i == 1 ? bad.y : i == 2 ? bad.z : bad.w) = i % 2 == 0 ? kNaN : -kInf;
        EXPECT_EQ(VectorUtil::Sanitize(bad), Quaternion::identity()) << i;
    }

    EXPECT_TRUE(VectorUtil::IsSane({1, 2, 3}));
    EXPECT_FALSE(VectorUtil::IsSane({1, kNaN, 3}));
    EXPECT_FALSE(VectorUtil::IsSane({1, 2, kInf}));
}

TEST(VectorUtil, MaxAndMinByLengthWithTiesToTheLaterArgument) {
    struct Case {
        Vector3 a, b, c, max, min;
    };
    // Lengths decide, not components. In the last row a and b both have length 2, so Max returns
    // b; in the first all three tie and both functions return c.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
        {{3, 0, 0}, {0, 1, 0}, {0, 0, 2}, {3, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 5, 0}, {0, -5, 0}, {0, -5, 0}, {1, 0, 0}},
        {{2, 0, 0}, {0, 2, 0}, {0, 0, 1}, {0, 2, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VectorUtil::Max(c.a, c.b, c.c), c.max);
        EXPECT_EQ(VectorUtil::Min(c.a, c.b, c.c), c.min);
    }
}

TEST(VectorUtil, TextFormsUseTheShortestExactNumbers) {
    struct Case {
        Vector3 v;
        std::string text;
    };
    // Each number uses the fewest digits that still identify the float. Exponents appear from
    // 1E+09 upwards and at 1E-05, while 100000000 and 0.0001 stay plain. Negative zero prints as
    // 0.
    const Case cases[] = {
        {{1, 2, 3}, "(1, 2, 3)"},
        {{0.1f, -2.5f, 1e-5f}, "(0.1, -2.5, 1E-05)"},
        {{1e9f, 100000000.0f, 0.0001f}, "(1E+09, 100000000, 0.0001)"},
        {{1.5e10f, -0.0f, 3.4028235e38f}, "(1.5E+10, 0, 3.4028235E+38)"},
        {{1.0f / 3.0f, 123456.7f, -1e-20f}, "(0.33333334, 123456.7, -1E-20)"},
        {{kNaN, kInf, -kInf}, "(NaN, Infinity, -Infinity)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VectorUtil::VectorToString(c.v), c.text);
    }
    EXPECT_EQ(VectorUtil::QuaternionToString(Quaternion::identity()), "(0, 0, 0, 1)");
    EXPECT_EQ(VectorUtil::QuaternionToString({0.70710677f, 0, -0.70710677f, 0.25f}),
              "(0.70710677, 0, -0.70710677, 0.25)");
}

TEST(VectorUtil, VectorPlaneAngle) {
    // The angle is measured from the plane, not from its normal: the arcsine of the dot product,
    // in degrees. A vector along the normal therefore gives 90, one lying in the plane gives 0,
    // and one on the far side is negative.
    EXPECT_FLOAT_EQ(VectorUtil::GetVectorPlaneAngle({0, 1, 0}, {0, 1, 0}), 90.0f);
    EXPECT_FLOAT_EQ(VectorUtil::GetVectorPlaneAngle({0, -1, 0}, {0, 1, 0}), -90.0f);
    EXPECT_NEAR(VectorUtil::GetVectorPlaneAngle({1, 0, 0}, {0, 1, 0}), 0.0f, 1e-5f);
    EXPECT_NEAR(VectorUtil::GetVectorPlaneAngle(Vector3(1, 1, 0).normalized(), {0, 1, 0}), 45.0f,
                1e-4f);
    // A unit vector against itself may multiply out just above 1.
    for (Vector3 v : {Vector3(1, 1, 1), Vector3(0.3f, 0.2f, 0.9f), Vector3(-5, 2, 7)}) {
        const Vector3 n = v.normalized();
        // A product above 1 has no arcsine and would give NaN, which fails this check. The
        // tolerance is wide because arcsine is steep near 1: a dot product short by 1.2e-7 already
        // costs about 0.03 degrees.
        EXPECT_NEAR(VectorUtil::GetVectorPlaneAngle(n, n), 90.0f, 0.05f);
    }
}

TEST(VectorUtil, RandomDrawsXThenYThenZ) {
    engine::ScriptedRandom random;
    // The three values differ, so a swapped draw order changes the result. C++ leaves the
    // evaluation order of function arguments unspecified, so the draws must be sequenced
    // explicitly. Zero unscripted calls means that no fourth number was requested.
    random.QueueFloat(0.5f).QueueFloat(-1).QueueFloat(2);
    EXPECT_EQ(VectorUtil::Random(-1, 2, random), (Vector3{0.5f, -1, 2}));
    EXPECT_EQ(random.unscriptedCalls(), 0);
}

class VectorUtilInWorld : public testing_support::WorldTest {};

TEST_F(VectorUtilInWorld, TextFormsFollowTheCurrentCulture) {
    ASSERT_TRUE(engine::Culture::SetCurrent("es-ES"));
    // Only the decimal mark changes with the culture. The components are still joined by a comma
    // and a space, so such text cannot be split on commas alone.
    EXPECT_EQ(VectorUtil::VectorToString({1.5f, -2, 0.25f}), "(1,5, -2, 0,25)");
    EXPECT_EQ(VectorUtil::QuaternionToString({0, 0, 0.5f, 1}), "(0, 0, 0,5, 1)");
}

TEST_F(VectorUtilInWorld, RandomUsesTheWorldsGeneratorByDefault) {
    for (int i = 0; i < 20; ++i) {
        // Without a generator argument the values are not scripted, so only the range can be
        // checked, over 20 draws and with both bounds allowed.
        const Vector3 v = VectorUtil::Random(-2, 3);
        for (float f : {v.x, v.y, v.z}) {
            EXPECT_GE(f, -2.0f);
            EXPECT_LE(f, 3.0f);
        }
    }
}

TEST(VectorUtil, InterpolateScalarIsNotClamped) {
    struct Case {
        float a, b, min, max, value, expected;
    };
    // The result is a + (b - a) * (value - min) / (max - min). For {0, 10, 2, 4, 1} that is 10 *
    // (-1 / 2) = -5, below a, because values outside min and max extrapolate.
    const Case cases[] = {
        {0, 10, 0, 1, 2, 20}, {0, 10, 0, 1, 0.25f, 2.5f}, {10, 0, 0, 1, 0.25f, 7.5f},
        {0, 10, 2, 4, 1, -5}, {-1, 1, 10, 20, 15, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(VectorUtil::InterpolateScalar(c.a, c.b, c.min, c.max, c.value), c.expected);
    }
}

TEST(VectorUtil, RectToVector) {
    // This is the VectorUtil directly in Tarsel, not the Tarsel::Vantor one named by the using
    // declaration, hence the full qualification. Width and height land in z and w.
    const engine::Vector4 v = Tarsel::VectorUtil::ToVector(engine::Rect(1, 2, 30, 40));
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 30.0f);
    EXPECT_EQ(v.w, 40.0f);
}

}  // namespace
