/*
 * Evaluates one gradient before, between, on and after its keys, then a gradient with no keys.
 */
#include <gtest/gtest.h>

#include "engine/math/Gradient.h"

namespace {

using engine::Color;
using engine::Gradient;

TEST(GradientTest, ColoursAndAlphaBlendBetweenTheirKeysAndHoldOutside) {
    // The colour keys are listed latest first, so the result must not depend on list order. At
    // 0.25 the colour is halfway from blue to red, while alpha follows its own keys down to 0.75.
    const Gradient ramp({{Color(1, 0, 0), 0.5f}, {Color(0, 0, 1), 0.0f}},
                        {{1.0f, 0.0f}, {0.0f, 1.0f}});
    struct Case {
        float time;
        Color expected;
    };
    for (const Case c : {Case{-1.0f, Color(0, 0, 1, 1)}, Case{0.25f, Color(0.5f, 0, 0.5f, 0.75f)},
                         Case{0.5f, Color(1, 0, 0, 0.5f)}, Case{2.0f, Color(1, 0, 0, 0)}}) {
        const Color got = ramp.Evaluate(c.time);
        EXPECT_NEAR(got.r, c.expected.r, 1e-6f) << c.time;
        EXPECT_NEAR(got.b, c.expected.b, 1e-6f) << c.time;
        EXPECT_NEAR(got.a, c.expected.a, 1e-6f) << c.time;
    }
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white()) << "no keys: opaque white";
}

}  // namespace
