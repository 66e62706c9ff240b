/*
 * Covers the 2D, 3D and 4D vectors, with the weight on the 3D one. Axis directions and angle signs
 * come first, since projections, turns and bases rely on them. Exact comparison is used where an
 * input or a simple sum should come back unchanged, and a tolerance where roots or trigonometry
 * are involved. Zero, parallel and opposite vectors recur because they leave a direction
 * undefined, and the tests fix what comes back then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathExpect.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    struct Case {
        Vector3 a, b, expected;
    };
    // The component formula is the usual one: for (1, 2, 3) and (4, 5, 6), x is 2 * 6 - 3 * 5 =
    // -3. Handedness lies in the naming of the axes, so up cross forward is right. Swapped
    // operands flip the sign, and parallel vectors give zero.
    const Case cases[] = {
        {Vector3::up(), Vector3::forward(), Vector3::right()},
        {Vector3::forward(), Vector3::right(), Vector3::up()},
        {Vector3::right(), Vector3::up(), Vector3::forward()},
        {Vector3::forward(), Vector3::up(), Vector3::left()},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
        {{2, 0, 0}, {4, 0, 0}, Vector3::zero()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vector3::Cross(c.a, c.b), c.expected);
    }
}

TEST(Vector3, NormalizingTinyVectorsGivesZero) {
    EXPECT_EQ(Vector3(0, 0, 0).normalized(), Vector3::zero());
    // The cutoff lies between lengths 1e-6 and 2e-5. Below it the result is exactly zero, so
    // callers can compare with zero instead of receiving a direction made of rounding noise.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    EXPECT_TRUE(Near(Vector3(2e-5f, 0, 0).normalized(), Vector3::right()));
    Vector3 v{3, 0, 4};
    v.Normalize();
    EXPECT_TRUE(Near(v, {0.6f, 0, 0.8f}));
    EXPECT_FLOAT_EQ(Vector3(3, 0, 4).magnitude(), 5.0f);
}

TEST(Vector3, AngleIsUnsignedAndPreciseForSmallAngles) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f);
    // No angle is defined with a zero vector; 0 is returned rather than NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::forward(), Vector3::zero()), 0.0f);
    // At 0.01 degrees the cosine rounds to 1 in a float, so an arc cosine would give 0 and fail
    // the 1e-5 tolerance. The factor of 5 below shows that length does not matter.
    float tiny = 0.01f * engine::Mathf::Deg2Rad;
    Vector3 nearlyForward{std::sin(tiny), 0, std::cos(tiny)};
    EXPECT_NEAR(Vector3::Angle(Vector3::forward() * 5.0f, nearlyForward), 0.01f, 1e-5f);
}

TEST(Vector3, SignedAngleTakesItsSignFromTheAxis) {
    struct Case {
        Vector3 from, to, axis;
        float expected;
    };
    // The axis supplies only the sign; the angle is not measured in the plane around it. In the
    // last case the cross product is (-5, 1, 0), whose dot with up is 1, so the full 3D angle is
    // returned as positive.
    const Case cases[] = {
        // Turning forward to right is positive about up (clockwise seen from above).
        {Vector3::forward(), Vector3::right(), Vector3::up(), 90.0f},
        {Vector3::forward(), Vector3::left(), Vector3::up(), -90.0f},
        {Vector3::forward(), Vector3::right(), Vector3::down(), -90.0f},
        // A zero sign test counts as positive: parallel vectors, or an axis in their plane.
        {Vector3::forward(), Vector3::back(), Vector3::up(), 180.0f},
        {Vector3::forward(), Vector3::right(), Vector3::forward(), 90.0f},
        {{0, 0, 1}, {1, 5, 1}, Vector3::up(), Vector3::Angle({0, 0, 1}, {1, 5, 1})},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.expected, 1e-4f);
    }
}

TEST(Vector3, ProjectionsAndReflection) {
    Vector3 v{3, 4, 5};
    // The vector projected onto need not be unit length: the dot product 8 over the squared length
    // 4 is 2, and 2 * (0, 2, 0) is (0, 4, 0).
    EXPECT_TRUE(Near(Vector3::Project(v, {0, 2, 0}), {0, 4, 0}));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::up()), {3, 0, 5}));
    // Reflection takes away twice the part along the normal: that part is -1, so y goes from -1 to
    // 1.
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0, 10}, 2), {0, 0, 2}));
    // A vector already within the limit is returned unchanged, not stretched to it.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2), Vector3(0, 1, 0));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 3, 4}), Vector3(1, 3, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 3, 4}), Vector3(2, 5, 4));
}

TEST(Vector3, LerpAndMoveTowards) {
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2.0f), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, -0.5f), Vector3(-1, -2, -3));
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 3), {0, 0, 3}));
    // A step longer than the distance lands exactly on the target, so callers can test for arrival
    // with equality.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 30), Vector3(0, 0, 10));
}

TEST(Vector3, SmoothDampConvergesWithoutOvershoot) {
    const Vector3 target{4, -2, 7};
    Vector3 value = Vector3::zero();
    Vector3 velocity = Vector3::zero();
    // Kept fixed from the start. The remaining offset has a non-negative dot with it until the
    // value passes the target, which makes the sign a per-frame test for overshoot.
    Vector3 toTarget = target - value;
    for (int frame = 0; frame < 500; ++frame) {
        value =
            Vector3::SmoothDamp(value, target, velocity, 0.25f, engine::Mathf::Infinity, 1.0f / 72);
        ASSERT_GE(Vector3::Dot(target - value, toTarget), 0.0f) << "overshot at " << frame;
    }
    EXPECT_TRUE(Near(value, target, 1e-3f));
    // With no time elapsed the value must hold, even though the target has just changed.
    Vector3 paused = Vector3::SmoothDamp(value, Vector3::zero(), velocity, 0.25f, 10.0f, 0.0f);
    EXPECT_EQ(paused, value);
}

TEST(Vector3, SlerpTurnsDirectionAndBlendsLength) {
    Vector3 from{0, 0, 2};
    Vector3 to{4, 0, 0};
    EXPECT_TRUE(Near(Vector3::Slerp(from, to, 0.0f), from));
    EXPECT_TRUE(Near(Vector3::Slerp(from, to, 1.0f), to));
    EXPECT_TRUE(Near(Vector3::Slerp(from, to, 2.0f), to));
    // Halfway through the quarter turn the length is the mean of 2 and 4, which is 3, and at 45
    // degrees x and z are each 3 * sqrt(0.5), about 2.12.
    float s = std::sqrt(0.5f) * 3.0f;
    EXPECT_TRUE(Near(Vector3::Slerp(from, to, 0.5f), {s, 0, s}));
    // Opposite directions still turn (about some axis orthogonal to both) instead of shrinking.
    Vector3 half = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
    // A straight blend of opposite vectors would pass through zero at the midpoint; a turn keeps
    // length 1.
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::forward()), 0.0f, 1e-5f);
}

TEST(Vector3, RotateTowardsLimitsAngleAndLength) {
    // Angle, in degrees, and length are limited separately: the direction turns 30 of the 90
    // degrees while the length grows by 1, from 1 to 2, on its way to 5.
    Vector3 r = Vector3::RotateTowards({0, 0, 1}, {5, 0, 0}, 30.0f, 1.0f);
    EXPECT_NEAR(Vector3::Angle(r, Vector3::forward()), 30.0f, 1e-3f);
    EXPECT_NEAR(r.magnitude(), 2.0f, 1e-5f);
    // The angle check alone would also accept a turn away from the target.
    EXPECT_GT(r.x, 0.0f);
    EXPECT_TRUE(Near(Vector3::RotateTowards({0, 0, 1}, {5, 0, 0}, 120.0f, 10.0f), {5, 0, 0}));
}

TEST(Vector3, OrthoNormalizeBuildsAnOrthonormalBasis) {
    struct Case {
        Vector3 normal, tangent;
    };
    // The second tangent is parallel to the normal and the third is zero, so neither leaves
    // anything after the part along the normal is removed, and a replacement direction is needed.
    const Case cases[] = {{{0, 3, 0}, {1, 1, 0}}, {{0, 0, 1}, {0, 0, 5}}, {{1, 2, 3}, {0, 0, 0}}};
    // Copied per case because OrthoNormalize changes its arguments in place. The normal keeps its
    // direction; the tangent and then the binormal are adjusted to it.
    for (Case c : cases) {
        // Starts at zero, so this direction has to be invented in every case.
        Vector3 binormal{0, 0, 0};
        Vector3 inputNormal = c.normal;
        Vector3::OrthoNormalize(c.normal, c.tangent, binormal);
        EXPECT_TRUE(Near(c.normal, inputNormal.normalized()));
        EXPECT_NEAR(c.tangent.magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(binormal.magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(c.normal, c.tangent), 0.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(c.normal, binormal), 0.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(c.tangent, binormal), 0.0f, 1e-5f);
    }
    Vector3 n{0, 3, 0};
    Vector3 t{1, 1, 0};
    Vector3::OrthoNormalize(n, t);
    // Removing the part of (1, 1, 0) along up leaves (1, 0, 0).
    EXPECT_TRUE(Near(t, Vector3::right()));
}

TEST(Vector3, IndexingAndConversions) {
    Vector3 v{1, 2, 3};
    v[1] = 5;
    EXPECT_EQ(v[0] + v[1] + v[2], 9.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    // Going from 2D to 3D fills z with 0, and going back drops it.
    EXPECT_EQ(Vector3(Vector2{1, 2}), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(1, 2, 3).ToVector2(), Vector2(1, 2));
    EXPECT_EQ(Vector4(Vector3{1, 2, 3}, 1.0f), Vector4(1, 2, 3, 1));
    EXPECT_EQ(Vector4(1, 2, 3, 4).ToVector3(), Vector3(1, 2, 3));
    EXPECT_EQ(2.0f * Vector3(1, 2, 3) - Vector3(1, 1, 1) / 2.0f, Vector3(1.5f, 3.5f, 5.5f));
}

TEST(Vector2, TurnsAreCounterClockwise) {
    // Positive is from right towards up, and an exact half turn counts as positive.
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::left()), 180.0f, 1e-4f);
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero());
    // The 2D result is widened to 3D because Near takes 3D vectors.
    EXPECT_TRUE(Near(Vector3(Vector2::Reflect({1, -1}, Vector2::up())), {1, 1, 0}));
}

TEST(Vector4, BasicsMatchTheOtherVectors) {
    Vector4 a{1, 2, 3, 4};
    EXPECT_EQ(Vector4::Dot(a, Vector4::one()), 10.0f);
    EXPECT_EQ(Vector4::Lerp(Vector4::zero(), a, 0.5f), Vector4(0.5f, 1, 1.5f, 2));
    // The 4D vector also treats a length of 1e-6 as zero when normalizing.
    EXPECT_EQ(Vector4(1e-6f, 0, 0, 0).normalized(), Vector4::zero());
    EXPECT_FLOAT_EQ(Vector4(0, 0, 3, 4).magnitude(), 5.0f);
}

}  // namespace
