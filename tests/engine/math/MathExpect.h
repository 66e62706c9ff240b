/*
 * Gives the vector, matrix and quaternion tests their tolerance checks. Each returns a gtest
 * assertion result, so it belongs inside EXPECT_TRUE or ASSERT_TRUE, where a failure prints both
 * values.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace mathtest {

inline ::testing::AssertionResult Near(const engine::Vector3& actual,
                                       const engine::Vector3& expected, float tolerance = 1e-5f) {
    // The tolerance bounds the straight-line distance, so errors in x, y and z count together. A
    // NaN distance compares false and is reported as a failure.
    if (engine::Vector3::Distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
           << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation (q and -q alike): both turn each basis axis to the same place. The tolerance
// is a distance on the unit sphere, about radians.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& actual,
                                               const engine::Quaternion& expected,
                                               float tolerance = 2e-5f) {
    using engine::Vector3;
    // The largest error over the three axes decides. One axis would not be enough: a turn about up
    // leaves up in place whatever its angle.
    float worst = 0.0f;
    for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        worst = std::max(worst, Vector3::Distance(actual * axis, expected * axis));
    }
    if (worst <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
           << ") differs by " << worst << " from (" << expected.x << ", " << expected.y << ", "
           << expected.z << ", " << expected.w << ")";
}

}  // namespace mathtest
