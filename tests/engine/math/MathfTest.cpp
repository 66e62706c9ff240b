/*
 * Pins down the scalar maths helpers with worked values: rounding, conversion to int, blending,
 * angles, damping, powers of two and noise. The stateless functions are checked call by call,
 * often from a table. The damping tests step through frames instead, passing each returned value
 * and the same velocity variable into the next call, because the motion's state lives with the
 * caller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/math/Mathf.h"

namespace {

using engine::Mathf;

TEST(Mathf, RoundGoesHalfToEven) {
    struct Case {
        float in;
        float out;
    };
    // Exact halves go to the even neighbour, so 0.5 and 2.5 round down while 1.5 and 3.5 round up.
    // 2.4999998 and 2.5000002 are the floats on either side of 2.5 and must not be taken for ties.
    // 16777216 is 2^24, above which floats no longer hold every integer. EXPECT_EQ treats -0 and 0
    // as equal, so the sign of a zero result is not checked.
    const Case cases[] = {{0.5f, 0.0f},
                          {1.5f, 2.0f},
                          {2.5f, 2.0f},
                          {3.5f, 4.0f},
                          {-0.5f, -0.0f},
                          {-1.5f, -2.0f},
                          {-2.5f, -2.0f},
                          {-3.5f, -4.0f},
                          {2.4999998f, 2.0f},
                          {2.5000002f, 3.0f},
                          {-2.6f, -3.0f},
                          {7.0f, 7.0f},
                          {16777216.0f, 16777216.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
}

// Casting a float outside the int range, or NaN, to int is undefined in C++, so these values have
// to be caught before the cast: large ones stop at the int limits and NaN becomes 0.
TEST(Mathf, IntConversionsSaturateInsteadOfOverflowing) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::CeilToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, SignOfZeroIsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive too; there is no zero result.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0f + 5e-6f));
    // The allowed gap grows with the values: 0.5 is only 5e-7 of a million and passes, while the
    // next line's gap of 1e-6 is a thousandth of its values and fails.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e-3f, 1.001e-3f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // Measured against the larger value, 1e-20 differs from zero by its whole size, so being tiny
    // does not make it equal to zero.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-20f));
}

TEST(Mathf, LerpFamilyClampsWhereDocumented) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal ends leave a range of zero to divide by; the answer is 0 rather than NaN.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-2.0f, -1.0f, 1.0f), -1.0f);
    // The curve is 3t^2 - 2t^3, which at 0.25 is 0.15625, so the result is 1.5625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 10.0f * (3 * 0.0625f - 2 * 0.015625f));
}

TEST(Mathf, AngleWrapping) {
    struct Case {
        float current, target, delta;
    };
    // Deltas lie above -180 and up to 180. An exact half turn therefore comes out as +180 in both
    // directions, and 181 becomes -179.
    const Case cases[] = {{0, 90, 90},    {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
                          {0, -180, 180}, {720, 45, 45}, {-45, 45, 90},  {0, 181, -179}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f)
            << c.current << " -> " << c.target;
    }
    // Half of the 20 degree delta is added to the start, and the sum is left at 360 instead of
    // being wrapped to 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // When the step covers the remaining 20 degrees, the target is returned as it was passed, 10
    // and not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 0.25f), 1.25f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 5.0f), 2.0f);
}

TEST(Mathf, RepeatAndPingPong) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    // Negative input wraps upwards into the range: -0.5 plus one length of 3 is 2.5. A zero length
    // gives 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 3.0f), 2.5f);
    EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);
    // The wave has a period of twice the length: with length 2, 2.5 is already on the way back at
    // 1.5, and 4.5 is 0.5 into the next period.
    EXPECT_FLOAT_EQ(Mathf::PingPong(2.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.5f, 2.0f), 0.5f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    for (float target : {10.0f, -10.0f}) {
        float value = 0.0f;
        float velocity = 0.0f;
        for (int frame = 0; frame < 600; ++frame) {
            value = Mathf::SmoothDamp(value, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
            // Checked in each of the 600 frames, ten seconds of motion, since an overshoot that
            // settles later would not show in the final value. The product below stays
            // non-negative as long as the value is on the target's side of zero.
            ASSERT_LE(std::abs(value), std::abs(target) + 1e-6f) << "frame " << frame;
            ASSERT_GE(value * target, 0.0f);
        }
        EXPECT_NEAR(value, target, 1e-3f);
    }
}

TEST(Mathf, SmoothDampRespectsMaxSpeedAndPausedFrames) {
    float value = 0.0f;
    float velocity = 0.0f;
    const float dt = 0.02f;
    for (int frame = 0; frame < 50; ++frame) {
        float before = value;
        value = Mathf::SmoothDamp(value, 1000.0f, velocity, 0.1f, 5.0f, dt);
        // A top speed of 5 allows 0.1 units per 0.02 second frame; the extra one percent absorbs
        // rounding.
        EXPECT_LE(value - before, 5.0f * dt * 1.01f);
    }
    // A frame with no elapsed time must hold the value and leave the velocity finite, as a NaN
    // there would spoil later frames.
    float held = Mathf::SmoothDamp(value, 1000.0f, velocity, 0.1f, 5.0f, 0.0f);
    EXPECT_EQ(held, value);
    EXPECT_TRUE(std::isfinite(velocity));
}

TEST(Mathf, SmoothDampAngleTakesTheShortWay) {
    float value = 350.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        value = Mathf::SmoothDampAngle(value, 10.0f, velocity, 0.2f, Mathf::Infinity, 0.02f);
        // From 350 to 10 the short way is up through 360. Falling below the start would mean the
        // long way round, and the value is not wrapped, so it settles at 370.
        ASSERT_GE(value, 350.0f - 1e-3f);
    }
    EXPECT_NEAR(value, 370.0f, 1e-2f);
}

TEST(Mathf, PowerOfTwo) {
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1024));
    // Zero needs its own check, because the usual bit test, n & (n - 1), is zero for it as well.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-8));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(12));
    EXPECT_EQ(Mathf::NextPowerOfTwo(13), 16);
    EXPECT_EQ(Mathf::NextPowerOfTwo(16), 16);
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 1);
}

TEST(Mathf, PerlinNoiseIsDeterministicBoundedAndSmooth) {
    std::set<float> distinct;
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // The 40000 samples cover negative and positive coordinates, and the uneven steps land
            // at many different places within the cells.
            float x = -50.0f + static_cast<float>(i) * 0.37f;
            float y = -20.0f + static_cast<float>(j) * 0.53f;
            float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
            // Small steps give small changes: no seams at cell borders.
            ASSERT_LT(std::abs(Mathf::PerlinNoise(x + 1e-3f, y) - n), 5e-3f);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            distinct.insert(n);
        }
    }
    // A nearly constant function would pass the checks in the loop; the spread and the number of
    // distinct values rule that out.
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
    EXPECT_GT(distinct.size(), 10000u);
    // Gradient noise is zero at whole-number coordinates, which is the middle of the 0 to 1 range.
    // NaN input gives the same middle value.
    EXPECT_EQ(Mathf::PerlinNoise(3.0f, 7.0f), 0.5f);
    EXPECT_EQ(Mathf::PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 1.0f), 0.5f);
    EXPECT_TRUE(std::isfinite(Mathf::PerlinNoise(1e9f, -1e9f)));
}

}  // namespace
