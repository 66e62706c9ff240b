/*
 * Checks quadratic and cubic Bezier curves against values worked out by hand from four shared
 * control points. Positions are clamped to the ends in both curves. The first derivative is
 * clamped in the cubic but carries on past the end in the quadratic.
 */
#include <gtest/gtest.h>

#include "core/BezierCurve3.h"
#include "core/BezierCurve4.h"
#include "tests/engine/math/MathExpect.h"

namespace {

using engine::Vector3;
using Tarsel::Vantor::BezierCurve3;
using Tarsel::Vantor::BezierCurve4;

// The points do not lie on one line, so a swapped control point or a wrong weight changes the
// result.
const Vector3 p0{0, 0, 0};
const Vector3 p1{1, 2, 0};
const Vector3 p2{3, 2, 1};
const Vector3 p3{4, 0, 2};

TEST(BezierCurve, StartEmptyAndTakeTheirPoints) {
    BezierCurve3 quadratic;
    BezierCurve4 cubic;
    EXPECT_EQ(quadratic.GetPoint(0.5f), Vector3::zero());
    EXPECT_EQ(cubic.GetPoint(0.5f), Vector3::zero());
    quadratic.SetPoints(p0, p1, p2);
    cubic.SetPoints(p0, p1, p2, p3);
    EXPECT_EQ(quadratic.p2, p2);
    EXPECT_EQ(cubic.p3, p3);
}

TEST(BezierCurve, CubicPointsAndTangentsAreClamped) {
    const BezierCurve4 curve(p0, p1, p2, p3);
    struct Case {
        float t;
        Vector3 point, derivative;
    };
    // At 0.5 the weights 1, 3, 3, 1 over 8 give the point (2, 1.5, 0.625).
    const Case cases[] = {
        {0, p0, (p1 - p0) * 3},
        {1, p3, (p3 - p2) * 3},
        {-0.5f, p0, (p1 - p0) * 3},
        {1.5f, p3, (p3 - p2) * 3},
        {0.5f, (p0 + p1 * 3 + p2 * 3 + p3) / 8,
         (p1 - p0) * 0.75f + (p2 - p1) * 1.5f + (p3 - p2) * 0.75f},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(mathtest::Near(curve.GetPoint(c.t), c.point)) << c.t;
        EXPECT_TRUE(mathtest::Near(curve.GetFirstDerivative(c.t), c.derivative)) << c.t;
    }
}

TEST(BezierCurve, QuadraticPointsAreClampedButItsTangentExtrapolates) {
    const BezierCurve3 curve(p0, p1, p2);
    EXPECT_TRUE(mathtest::Near(curve.GetPoint(0), p0));
    EXPECT_TRUE(mathtest::Near(curve.GetPoint(1), p2));
    EXPECT_TRUE(mathtest::Near(curve.GetPoint(-1), p0));
    EXPECT_TRUE(mathtest::Near(curve.GetPoint(3), p2));
    EXPECT_TRUE(mathtest::Near(curve.GetPoint(0.5f), (p0 + p1 * 2 + p2) / 4));
    EXPECT_TRUE(mathtest::Near(curve.GetFirstDerivative(0), (p1 - p0) * 2));
    // With t = 2 taken as it is, 2(1-t) = -2 and 2t = 4, which gives (6, -4, 4).
    EXPECT_TRUE(mathtest::Near(curve.GetFirstDerivative(2), (p1 - p0) * -2 + (p2 - p1) * 4));
}

}  // namespace
