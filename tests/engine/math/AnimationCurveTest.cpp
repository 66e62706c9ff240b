/*
 * Checks the values a keyframe curve gives between, at and beyond its keys, and how its key list
 * is kept. Expected numbers come from the cubic Hermite formula, worked out by hand.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeys) {
    AnimationCurve curve({Keyframe(1, 10), Keyframe(3, 20)});
    EXPECT_EQ(curve.Evaluate(-5), 10.0f);
    EXPECT_EQ(curve.Evaluate(1), 10.0f);
    EXPECT_EQ(curve.Evaluate(3), 20.0f);
    EXPECT_EQ(curve.Evaluate(100), 20.0f);
    // A curve without keys evaluates to 0, and one with a single key is constant.
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(2, 7)}).Evaluate(-1), 7.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(2, 7)}).Evaluate(5), 7.0f);
}

TEST(AnimationCurve, HermiteBetweenKeys) {
    // p(s) = (2s^3 - 3s^2 + 1) p0 + (s^3 - 2s^2 + s) dt m0 + (-2s^3 + 3s^2) p1 + (s^3 - s^2) dt m1
    // with p0 = 0, p1 = 1, dt = 2, m0 = 2, m1 = 0 at s = 0.25:
    // 0 + 0.140625 * 4 + 0.15625 + 0 = 0.71875.
    AnimationCurve curve({Keyframe(0, 0, 0, 2), Keyframe(2, 1, 0, 0)});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.71875f);
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 4, 2);
    for (float t : {0.5f, 1.0f, 2.7f}) {
        EXPECT_FLOAT_EQ(linear.Evaluate(t), t / 2);
    }
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // With flat ends the formula reduces to 3s^2 - 2s^3, which at 0.25 is 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    EXPECT_EQ(AnimationCurve::Constant(0, 5, 3).Evaluate(2), 3.0f);
}

TEST(AnimationCurve, InfiniteTangentSteps) {
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent cannot go through the Hermite formula, so the segment holds its left
    // value until the next key's time is reached.
    AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, KeysStaySorted) {
    AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0)});
    EXPECT_EQ(curve.keys().front().time, 0.0f);
    // AddKey returns the index at which the key was sorted in. A time already taken gives -1 and
    // the old value stays, as the checks below confirm.
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(5, 50), 3);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    ASSERT_EQ(curve.length(), 4);
    EXPECT_EQ(curve.keys()[1].value, 10.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    // An index out of range is ignored, so only the second call removes a key.
    curve.RemoveKey(7);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.keys().front().time, 1.0f);
    // Start and end at the same time collapse into one key, which avoids a segment of zero length.
    EXPECT_EQ(AnimationCurve::Linear(3, 4, 3, 9).length(), 1);
}

}  // namespace
