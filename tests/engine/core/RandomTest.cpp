/*
 * Pins down the random generator in three ways: exact outputs for fixed seeds, bounds at the edges
 * of int and float, and statistics over many draws. The seeds are constants, so the statistical
 * checks give the same result on each run rather than failing now and then. Two generators with
 * one seed serve as a reference for each other, which works as long as both receive the same calls
 * in the same order. The last test covers the scripted source, which returns queued values instead
 * of drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <ostream>

#include "engine/core/Random.h"
#include "engine/core/RandomSource.h"

namespace {

using engine::Random;

// Pinned outputs: a change here changes every seeded sequence (replays, tests) on every platform.
TEST(Random, SeedGivesAFixedSequence) {
    Random random(42);
    EXPECT_EQ(random.NextUInt(), 3054250988u);
    EXPECT_EQ(random.NextUInt(), 2356763885u);
    EXPECT_EQ(random.NextUInt(), 1940250282u);
    EXPECT_EQ(random.NextUInt(), 1148435179u);

    random.InitState(42);
    // The same draws as above, scaled to the range: 3054250988 * 1000 / 2^32 is about 711.1, which
    // gives 711.
    EXPECT_EQ(random.Range(0, 1000), 711);
    EXPECT_EQ(random.Range(0, 1000), 548);
    EXPECT_EQ(random.Range(0, 1000), 451);
    EXPECT_EQ(random.Range(0, 1000), 267);
    EXPECT_FLOAT_EQ(random.value(), 0.609668016f);
}

TEST(Random, SameSeedSameDrawsOtherSeedOtherDraws) {
    Random first(7);
    Random second(7);
    Random other(8);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        float a = first.Range(-5.0f, 5.0f);
        EXPECT_EQ(a, second.Range(-5.0f, 5.0f));
        differences += a != other.Range(-5.0f, 5.0f);
        EXPECT_EQ(first.Range(0, 100), second.Range(0, 100));
        // The result is dropped; the call keeps other at the same position in its sequence, so the
        // seed is the sole difference.
        other.Range(0, 100);
    }
    EXPECT_GT(differences, 90);

    Random defaulted;
    Random zero(0);
    EXPECT_EQ(defaulted.NextUInt(), zero.NextUInt());
}

struct IntRangeCase {
    int min;
    int maxExclusive;
    int expectedLowest;
    int expectedHighest;
};

void PrintTo(const IntRangeCase& range, std::ostream* out) {
    *out << "[" << range.min << ", " << range.maxExclusive << ")";
}

class RandomIntRangeTest : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRangeTest, StaysInsideAndReachesBothEnds) {
    const IntRangeCase& range = GetParam();
    Random random(1234);
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (int i = 0; i < 2000; ++i) {
        int value = random.Range(range.min, range.maxExclusive);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, range.expectedLowest);
    EXPECT_EQ(highest, range.expectedHighest);
}

// Empty and reversed ranges, {5, 5} and {5, 2}, give min. The cases at INT_MAX and INT_MIN check
// that the arithmetic holds at the ends of int.
INSTANTIATE_TEST_SUITE_P(
    Bounds, RandomIntRangeTest,
    ::testing::Values(IntRangeCase{0, 1, 0, 0}, IntRangeCase{0, 2, 0, 1},
                      IntRangeCase{-3, 3, -3, 2}, IntRangeCase{5, 5, 5, 5},
                      IntRangeCase{5, 2, 5, 5},
                      IntRangeCase{INT_MAX - 2, INT_MAX, INT_MAX - 2, INT_MAX - 1},
                      IntRangeCase{INT_MIN, INT_MIN + 3, INT_MIN, INT_MIN + 2}));

TEST(Random, FullIntRangeDoesNotOverflow) {
    Random random(3);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 100; ++i) {
        // The width is 2^32 - 1 = 4294967295, too large for an int, so it can't be computed as a
        // signed difference.
        int value = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(value, INT_MAX);
        negative |= value < 0;
        positive |= value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, IntRangeIsEven) {
    Random random(99);
    std::array<int, 10> counts{};
    for (int i = 0; i < 100000; ++i) {
        ++counts[static_cast<std::size_t>(random.Range(0, 10))];
    }
    for (int count : counts) {
        // The count of one digit has a standard deviation of about sqrt(100000 * 0.1 * 0.9) = 95,
        // so 500 allows more than five of them.
        EXPECT_NEAR(count, 10000, 500);
    }
}

// Seeds whose first draw is the generator's lowest and highest output.
constexpr std::int32_t kSeedDrawingZero = 2212725;
constexpr std::int32_t kSeedDrawingOne = 53839947;

TEST(Random, FloatRangeIncludesBothEnds) {
    Random random(kSeedDrawingOne);
    EXPECT_EQ(random.value(), 1.0f);
    // Each draw moves the generator on, and the extreme output is just the seed's first, so the
    // state is reset before each check.
    random.InitState(kSeedDrawingOne);
    EXPECT_EQ(random.Range(-2.5f, 7.25f), 7.25f);
    random.InitState(kSeedDrawingOne);
    // Neither bound is exact in binary, so min + (max - min) could round to a neighbour of 0.3f;
    // the end must still be met exactly.
    EXPECT_EQ(random.Range(0.1f, 0.3f), 0.3f);

    random.InitState(kSeedDrawingZero);
    EXPECT_EQ(random.value(), 0.0f);
    random.InitState(kSeedDrawingZero);
    EXPECT_EQ(random.Range(-2.5f, 7.25f), -2.5f);
}

TEST(Random, FloatRangeStaysInside) {
    Random random(5);
    for (int i = 0; i < 10000; ++i) {
        float value = random.Value();
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
        float ranged = random.Range(0.1f, 0.3f);
        EXPECT_GE(ranged, 0.1f);
        EXPECT_LE(ranged, 0.3f);
        float reversed = random.Range(3.0f, -1.0f);
        EXPECT_GE(reversed, -1.0f);
        EXPECT_LE(reversed, 3.0f);
        // Here max - min overflows to infinity, so a plain min + t * (max - min) would leave the
        // range.
        float huge = random.Range(-FLT_MAX, FLT_MAX);
        EXPECT_GE(huge, -FLT_MAX);
        EXPECT_LE(huge, FLT_MAX);
    }
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, WorksThroughTheInterface) {
    Random random(11);
    Random same(11);
    engine::RandomSource& source = random;
    EXPECT_EQ(source.Range(0, 50), same.Range(0, 50));
    EXPECT_EQ(source.Range(0.0f, 50.0f), same.Range(0.0f, 50.0f));
    EXPECT_EQ(source.Value(), same.value());
}

// Uniform over the area or volume: the inner half radius holds a quarter of the disc's points
// and an eighth of the ball's.
TEST(Random, PointsInsideTheUnitCircleAndSphereAreUniform) {
    Random random(21);
    const int draws = 20000;
    int innerCircle = 0;
    int innerSphere = 0;
    float outermost = 0.0f;
    engine::Vector3 sum;
    for (int i = 0; i < draws; ++i) {
        engine::Vector2 disc = random.insideUnitCircle();
        ASSERT_LE(disc.sqrMagnitude(), 1.0f);
        innerCircle += disc.sqrMagnitude() < 0.25f;
        outermost = std::max(outermost, disc.sqrMagnitude());

        engine::Vector3 ball = random.insideUnitSphere();
        ASSERT_LE(ball.sqrMagnitude(), 1.0f);
        innerSphere += ball.sqrMagnitude() < 0.25f;
        sum += ball;
    }
    // With 20000 draws the share has a standard deviation of about 0.003, so the tolerance is
    // roughly five times that.
    EXPECT_NEAR(static_cast<float>(innerCircle) / static_cast<float>(draws), 0.25f, 0.015f);
    EXPECT_NEAR(static_cast<float>(innerSphere) / static_cast<float>(draws), 0.125f, 0.01f);
    EXPECT_GT(outermost, 0.99f);
    EXPECT_LT((sum / static_cast<float>(draws)).magnitude(), 0.02f);
}

TEST(Random, PointsOnTheUnitSphereHaveUnitLengthAndNoBias) {
    Random random(22);
    const int draws = 20000;
    engine::Vector3 sum;
    int upperHalf = 0;
    for (int i = 0; i < draws; ++i) {
        engine::Vector3 point = random.onUnitSphere();
        ASSERT_NEAR(point.magnitude(), 1.0f, 1e-6f);
        sum += point;
        upperHalf += point.y > 0.5f;
    }
    // Opposite directions cancel, so the mean of n unbiased unit vectors has a length near 1 /
    // sqrt(n), here 0.007.
    EXPECT_LT((sum / static_cast<float>(draws)).magnitude(), 0.02f);
    // A uniform sphere's cap above y = 0.5 holds a quarter of its area.
    EXPECT_NEAR(static_cast<float>(upperHalf) / static_cast<float>(draws), 0.25f, 0.015f);
}

TEST(Random, UniformRotationsAreUnitAndPointEveryWay) {
    Random random(23);
    const int draws = 20000;
    engine::Vector3 sum;
    for (int i = 0; i < draws; ++i) {
        engine::Quaternion rotation = random.rotationUniform();
        ASSERT_NEAR(engine::Quaternion::Dot(rotation, rotation), 1.0f, 1e-5f);
        sum += rotation * engine::Vector3(0.0f, 0.0f, 1.0f);
    }
    EXPECT_LT((sum / static_cast<float>(draws)).magnitude(), 0.02f);
}

TEST(Random, VectorDrawsFollowTheSeed) {
    Random first(31);
    Random second(31);
    for (int i = 0; i < 50; ++i) {
        engine::Vector2 a = first.insideUnitCircle();
        engine::Vector2 b = second.insideUnitCircle();
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        engine::Quaternion p = first.rotationUniform();
        engine::Quaternion q = second.rotationUniform();
        EXPECT_EQ(p.x, q.x);
        EXPECT_EQ(p.w, q.w);
    }
}

TEST(ScriptedRandom, HandsOutQueuedValuesInOrder) {
    engine::ScriptedRandom scripted;
    // Ints and floats wait in separate queues, so the float 0.25 can be taken first although two
    // ints were queued before it. Value() and the float Range share one queue.
    scripted.QueueInt(3).QueueInt(-1).QueueFloat(0.25f).QueueFloat(9.0f);
    engine::RandomSource& source = scripted;

    EXPECT_EQ(source.Value(), 0.25f);
    EXPECT_EQ(source.Range(0, 10), 3);
    // Queued values are returned as they are, even outside the range asked for; -1 from Range(0,
    // 10) is the same case.
    EXPECT_EQ(source.Range(0.0f, 1.0f), 9.0f);
    EXPECT_EQ(source.Range(0, 10), -1);
    EXPECT_EQ(scripted.unscriptedCalls(), 0);
    EXPECT_EQ(scripted.pendingInts(), 0u);
    EXPECT_EQ(scripted.pendingFloats(), 0u);

    // With empty queues, Range gives its min and Value gives 0, and each such call is counted.
    EXPECT_EQ(source.Range(4, 10), 4);
    EXPECT_EQ(source.Range(1.5f, 2.0f), 1.5f);
    EXPECT_EQ(source.Value(), 0.0f);
    EXPECT_EQ(scripted.unscriptedCalls(), 3);
}

}  // namespace
