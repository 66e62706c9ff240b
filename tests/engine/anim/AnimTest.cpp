/*
 * Checks easing curves, tweens and damped motion with time steps given by hand, so no result
 * depends on a frame clock. A tween turns elapsed time into an eased share from 0 to 1 and passes
 * it to its setter; a TweenSet advances such tweens for scene objects. SmoothDamp keeps its state
 * in the velocity the caller passes back on each call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/SmoothDamp.h"
#include "engine/anim/Tween.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Vector3;
using namespace engine::anim;

TEST(Ease, SineInOutAtItsKeyPoints) {
    struct Case {
        float t, expected;
    };
    // The curve is (1 - cos(pi t)) / 2, so t = 0.25 gives (1 - 0.7071) / 2 = 0.1464. Times outside
    // 0 to 1 are clamped first; without that, -1 would give 1 and 2 would give 0.
    for (const Case& c :
         {Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.25f, 0.1464466f}, Case{0.5f, 0.5f},
          Case{0.75f, 0.8535534f}, Case{1.0f, 1.0f}, Case{2.0f, 1.0f}}) {
        EXPECT_NEAR(Evaluate(Ease::InOutSine, c.t), c.expected, 1e-6f) << c.t;
    }
    EXPECT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
}

TEST(TweenRun, CompletesOnceAtItsEndAndAKillNeverCompletes) {
    float value = -1.0f;
    int completions = 0;
    Tween tween(1.0f, Ease::Linear, [&](float s) { value = s; });
    tween.OnComplete([&] { ++completions; });
    tween.Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // 0.5 + 0.6 passes the length of 1 s, so the setter gets exactly 1 and the completion fires in
    // this step; the further step must not fire it again.
    tween.Advance(0.6f);
    EXPECT_FLOAT_EQ(value, 1.0f) << "never past its end";
    tween.Advance(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());

    int killedCompletions = 0;
    Tween killed(1.0f, Ease::Linear, [](float) {});
    killed.OnComplete([&] { ++killedCompletions; });
    killed.Advance(0.5f);
    killed.Kill();
    killed.Advance(1.0f);
    EXPECT_EQ(killedCompletions, 0);

    float instant = -1.0f;
    // With no length, elapsed over duration would be 0 / 0, so the end value has to be reached
    // without that division.
    Tween zero(0.0f, Ease::InOutSine, [&](float s) { instant = s; });
    zero.Advance(0.0f);
    EXPECT_EQ(instant, 1.0f) << "a zero-length tween lands on its first step";
}

class TransformTweens : public testing_support::WorldTest {};

TEST_F(TransformTweens, APositionThatIsNotANumberIsNeverApplied) {
    engine::SceneObject& object = Create("Drone");
    object.transform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    TweenSet set;
    // Only x is not a number, yet y and z must stay as well: the position is rejected as a whole.
    set.Add(TweenPosition(object.transform(),
                          Vector3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f), 1.0f));
    set.Advance(0.5f);
    EXPECT_EQ(object.transform().position(), Vector3(1.0f, 2.0f, 3.0f));

    set.Add(TweenPosition(object.transform(), Vector3(11.0f, 2.0f, 3.0f), 2.0f));
    // One second of two is halfway, from 1 to 11, hence x = 6.
    set.Advance(1.0f);
    EXPECT_NEAR(object.transform().position().x, 6.0f, 1e-4f);
    set.KillAll();
    set.Advance(1.0f);
    EXPECT_NEAR(object.transform().position().x, 6.0f, 1e-4f) << "killed where it was";
    EXPECT_EQ(set.activeCount(), 0u);
}

TEST(SmoothDampMotion, ComesToRestOnTheTargetWithoutOvershoot) {
    struct Case {
        float smoothTime, step;
    };
    // The cases cover a usual frame, a step longer than the smoothing time, a smoothing time of
    // zero, and slow motion.
    for (const Case& c :
         {Case{0.3f, 1.0f / 72.0f}, Case{0.3f, 0.5f}, Case{0.0f, 0.02f}, Case{2.0f, 0.1f}}) {
        Vector3 position(0.0f, 0.0f, 0.0f);
        Vector3 velocity;
        const Vector3 target(10.0f, -4.0f, 2.0f);
        float previousDistance = (target - position).magnitude();
        for (int i = 0; i < 2000; ++i) {
            position = SmoothDamp(position, target, velocity, c.smoothTime, c.step);
            ASSERT_TRUE(std::isfinite(position.x)) << c.smoothTime;
            const float distance = (target - position).magnitude();
            ASSERT_LE(distance, previousDistance + 1e-5f) << "never moves away, step " << i;
            // The motion starts at the origin, so `target` is also its direction; a negative
            // product would mean the position lies beyond the target.
            ASSERT_GE(Vector3::Dot(target - position, target), -1e-4f) << "never past it";
            previousDistance = distance;
        }
        EXPECT_LT(previousDistance, 1e-3f) << c.smoothTime;
    }
    float speed = 0.0f;
    // A limit of 5 per second over 0.1 s allows a move of 0.5.
    EXPECT_LE(SmoothDamp(0.0f, 10.0f, speed, 1.0f, 0.1f, 5.0f), 0.5f + 1e-5f)
        << "at most the speed limit times the step";
}

}  // namespace
