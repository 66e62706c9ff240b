/*
 * Fixes the conventions of rotations: the direction of a positive turn, the order of Euler turns
 * and which factor of a product acts first. Later tests build expected values from AngleAxis, so
 * the first test, which checks it against known directions, carries the others. Results are often
 * compared by what they do to the axes, since q and -q are the same rotation. Zero vectors,
 * opposite directions and poles get their own cases because they leave an axis or an angle
 * undefined.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathExpect.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using mathtest::Near;
using mathtest::SameRotation;

TEST(Quaternion, PositiveTurnsFollowTheAxisOrder) {
    struct Case {
        float degrees;
        Vector3 axis, in, out;
    };
    // The axis need not have unit length, as {0, 5, 0} shows. In the last case forward turns 30
    // degrees towards right, giving x = sin 30 = 0.5 and z = cos 30, about 0.866.
    const Case cases[] = {
        // About up: forward turns to right (clockwise seen from above).
        {90, Vector3::up(), Vector3::forward(), Vector3::right()},
        {90, Vector3::up(), Vector3::right(), Vector3::back()},
        {-90, Vector3::up(), Vector3::forward(), Vector3::left()},
        // About right: up turns to forward, so a positive pitch looks down.
        {90, Vector3::right(), Vector3::up(), Vector3::forward()},
        {90, Vector3::right(), Vector3::forward(), Vector3::down()},
        // About forward: right turns to up.
        {90, Vector3::forward(), Vector3::right(), Vector3::up()},
        {180, {0, 5, 0}, {1, 2, 3}, {-1, 2, -3}},
        {30, Vector3::up(), Vector3::forward(), {0.5f, 0, std::sqrt(3.0f) / 2}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::AngleAxis(c.degrees, c.axis) * c.in, c.out))
            << c.degrees << " degrees";
    }
    // A zero axis gives no direction to turn about, so the rotation is identity whatever the
    // angle.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, EulerTurnsZThenXThenY) {
    const float angles[][3] = {{30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {-70, 130, 250}};
    for (const auto& a : angles) {
        // The array holds x, y, z, but the product is written y, x, z: the rightmost factor acts
        // first, so the z turn comes first and the y turn last.
        Quaternion expected = Quaternion::AngleAxis(a[1], Vector3::up()) *
                              Quaternion::AngleAxis(a[0], Vector3::right()) *
                              Quaternion::AngleAxis(a[2], Vector3::forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(a[0], a[1], a[2]), expected));
        EXPECT_TRUE(SameRotation(Quaternion::Euler(Vector3{a[0], a[1], a[2]}), expected));
    }
}

TEST(Quaternion, EulerAnglesRoundTripOverAGrid) {
    // Fifteen values on each axis give 3375 combinations. They include pitches of 90, -90 and 270,
    // where the y and z turns share one line and many angle triples describe the same rotation.
    const float values[] = {-270, -180,  -135, -90, -60, -1,  0,     0.5f,
                            45,   89.9f, 90,   120, 180, 270, 359.5f};
    for (float x : values) {
        for (float y : values) {
            for (float z : values) {
                Quaternion q = Quaternion::Euler(x, y, z);
                Vector3 e = q.eulerAngles();
                for (float angle : {e.x, e.y, e.z}) {
                    ASSERT_GE(angle, 0.0f);
                    // The upper bound is strict: adding 360 to a tiny negative angle can round to
                    // exactly 360 in a float, which has to come back as 0.
                    ASSERT_LT(angle, 360.0f);
                }
                // The rebuilt rotation is compared, not the angles, because the triple returned
                // may differ from the one put in, as with a pitch of 120.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q))
                    << x << " " << y << " " << z << " -> " << e.x << " " << e.y << " " << e.z;
            }
        }
    }
}

TEST(Quaternion, EulerAnglesGivesTheObviousAnswerAwayFromThePoles) {
    Vector3 e = Quaternion::Euler(10, 20, 30).eulerAngles();
    EXPECT_TRUE(Near(e, {10, 20, 30}, 1e-3f));
    // Negative angles come back wrapped into 0 to 360, so -10 reads as 350.
    e = Quaternion::Euler(-10, -20, -30).eulerAngles();
    EXPECT_TRUE(Near(e, {350, 340, 330}, 1e-3f));
    EXPECT_EQ(Quaternion::identity().eulerAngles(), Vector3::zero());
}

TEST(Quaternion, AngleAxisRoundTrip) {
    const Vector3 axes[] = {Vector3::up(), {1, 2, 3}, {-1, 0, 0.5f}};
    for (Vector3 axis : axes) {
        // At 270 degrees w is negative. The turn must still come back as 270 about the same axis,
        // not as the equivalent 90 about the opposite one.
        for (float degrees : {1.0f, 45.0f, 179.0f, 270.0f}) {
            float outDegrees = 0;
            Vector3 outAxis;
            Quaternion::AngleAxis(degrees, axis).ToAngleAxis(outDegrees, outAxis);
            EXPECT_NEAR(outDegrees, degrees, 1e-3f);
            EXPECT_TRUE(Near(outAxis, axis.normalized()));
        }
    }
    // Starts at 5 so that the check for 0 proves the output was written. Identity has no axis of
    // its own, yet the caller must still get one of unit length.
    float degrees = 5;
    Vector3 axis;
    Quaternion::identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_NEAR(axis.magnitude(), 1.0f, 1e-6f);
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpInPlane) {
    struct Case {
        Vector3 forward, up;
    };
    // The inputs are not all unit length or orthogonal, and the third forward is close to straight
    // down, where the up hint says little about roll.
    const Case cases[] = {{{1, 0, 0}, Vector3::up()},
                          {{1, 1, 1}, Vector3::up()},
                          {{0, -1, 0.2f}, Vector3::up()},
                          {{0, 0, 1}, {1, 1, 0}},
                          {{3, -2, -5}, {0, 2, 1}}};
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        Vector3 f = c.forward.normalized();
        EXPECT_TRUE(Near(q * Vector3::forward(), f));
        Vector3 up = q * Vector3::up();
        // Cross(c.up, f) is the normal of the plane through the up hint and forward, so a zero dot
        // means the new up lies in that plane. The next check rules out the upside-down solution,
        // which lies in it too.
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.up, f)), 0.0f, 1e-5f);
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()),
                             Quaternion::AngleAxis(90, Vector3::up())));
}

TEST(Quaternion, LookRotationDegenerateInputs) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Forward along the up hint makes their cross product zero, so the sideways axis has to come
    // from somewhere else. The roll is then arbitrary, and only finite values and the forward
    // direction are checked.
    for (Vector3 forward : {Vector3::up(), Vector3::down(), Vector3{0, 7, 0}}) {
        Quaternion q = Quaternion::LookRotation(forward, Vector3::up());
        ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
                    std::isfinite(q.w));
        EXPECT_TRUE(Near(q * Vector3::forward(), forward.normalized()));
    }
    // A zero up hint leaves the roll open in the same way, but must not disturb the forward
    // direction.
    Quaternion q = Quaternion::LookRotation(Vector3::right(), Vector3::zero());
    EXPECT_TRUE(Near(q * Vector3::forward(), Vector3::right()));
}

TEST(Quaternion, FromToRotation) {
    struct Case {
        Vector3 from, to;
    };
    // Beyond ordinary pairs, the table has parallel vectors of different length, a pair about 1e-4
    // radians short of opposite, where the cross product is tiny, and exact opposites, where it
    // vanishes.
    const Case cases[] = {{Vector3::forward(), Vector3::right()},
                          {{1, 2, 3}, {-3, 0.5f, 2}},
                          {{0, 0, 1}, {0, 0, 4}},
                          {{0, 0, 1}, {1e-4f, 0, -1}},
                          {Vector3::up(), Vector3::down()},
                          {Vector3::right(), Vector3::left()},
                          {{1, 2, 3}, {-2, -4, -6}}};
    for (const Case& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized(), 2e-5f))
            << c.from.x << " " << c.from.y << " " << c.from.z;
        // The turn must be no larger than the angle between the vectors, which rules out a
        // rotation that reaches the target with extra twist.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to),
                    1e-2f);
    }
    // Opposite directions: half a turn about an axis orthogonal to `from`.
    Quaternion half = Quaternion::FromToRotation({1, 2, 3}, {-1, -2, -3});
    float degrees = 0;
    Vector3 axis;
    half.ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 180.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(axis, Vector3{1, 2, 3}), 0.0f, 1e-5f);
    // A zero vector has no direction to turn from or to, so both orders give identity.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::up(), Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, SlerpEndsAndMidpoint) {
    Quaternion a = Quaternion::AngleAxis(10, Vector3::up());
    Quaternion b = Quaternion::AngleAxis(110, Vector3::up());
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1), b));
    // Slerp stops at the ends, so 1.5 gives b, while SlerpUnclamped below carries on to 10 + 1.5 *
    // 100 = 160 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.5f), b));
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(60, Vector3::up())));
    // A quarter of the 100 degree arc is 25, so the result is at 35; the turn is even along the
    // arc.
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::AngleAxis(35, Vector3::up())));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 1.5f),
                             Quaternion::AngleAxis(160, Vector3::up())));
    // The shorter arc even when b is given with the opposite sign.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // Negating b keeps the rotation but makes its dot product with a negative. Unless one sign is
    // flipped, the blend would take the long arc and miss 60 degrees.
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::AngleAxis(60, Vector3::up())));
    // From 350 to 10 degrees passes through 0, not 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::AngleAxis(350, Vector3::up()),
                                               Quaternion::AngleAxis(10, Vector3::up()), 0.5f),
                             Quaternion::identity()));
    // Lerp is compared at the midpoint only, where by symmetry it meets Slerp; in between, a
    // normalized straight blend does not turn evenly.
    EXPECT_TRUE(
        SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::AngleAxis(60, Vector3::up())));
    // With equal ends the arc is zero, and the slerp formula would divide by its sine, so this
    // case needs separate handling.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, a, 0.3f), a));
}

TEST(Quaternion, InverseUndoesTheRotation) {
    Quaternion q = Quaternion::Euler(25, -140, 75);
    Vector3 v{1, -2, 3};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(SameRotation(q * q.inverse(), Quaternion::identity()));
    // Inverse also accepts a quaternion of length 2, not just unit ones.
    Quaternion scaled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    EXPECT_TRUE(SameRotation(scaled * Quaternion::Inverse(scaled), Quaternion::identity()));
    // The zero quaternion has no inverse, and its squared length would be a zero divisor; identity
    // is returned.
    EXPECT_EQ(Quaternion::Inverse({0, 0, 0, 0}), Quaternion::identity());
}

// Two quarter turns about different axes do not commute, so swapped operands cannot pass both
// checks.
TEST(Quaternion, ProductAppliesTheRightFactorFirst) {
    Quaternion yaw = Quaternion::AngleAxis(90, Vector3::up());
    Quaternion pitch = Quaternion::AngleAxis(90, Vector3::right());
    // Pitch first sends forward down; the yaw leaves down where it is.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward(), Vector3::down()));
    // Yaw first sends forward to right; the pitch leaves right where it is.
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward(), Vector3::right()));
}

TEST(Quaternion, AngleAndRotateTowards) {
    Quaternion a = Quaternion::Euler(0, 30, 0);
    Quaternion b = Quaternion::Euler(0, 100, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 70.0f, 1e-3f);
    // The opposite sign is the same rotation, so the angle is 0 and not 360.
    EXPECT_NEAR(Quaternion::Angle(a, {-a.x, -a.y, -a.z, -a.w}), 0.0f, 1e-4f);
    // The cosine of half of 0.01 degrees rounds to 1 in a float, so an arc cosine of w alone would
    // return 0 and miss the tolerance.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(0.01f, {1, 1, 0})),
                0.01f, 1e-4f);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 20), Quaternion::Euler(0, 50, 0)));
    // The 90 degree limit exceeds the 70 degrees left, so b itself comes back, equal in every
    // component, with no overshoot.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 90), b);
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(a, {-a.x, -a.y, -a.z, -a.w}));
    EXPECT_FALSE(Quaternion::ApproximatelyEqual(a, b));
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
}

}  // namespace
