/*
 * Runs a stimpmeter rig in a test world and checks the friction it derives from a green's reading,
 * the distance the ball then rolls, and the grass beside the green. Every test builds the rig in
 * its own scene and steps the world once before it looks at anything. The shared roll helper finds
 * the meter through its singleton, so it works only after the rig is built.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicMaterial.h"
#include "scenes/tuning/StimpmeterRig.h"
#include "shot/BallState.h"
#include "shot/tuning/Stimpmeter.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

class StimpmeterTest : public testing_support::WorldTest {
protected:
    // The rig's roll on a green of that reading, in feet.
    float Roll(float speed) {
        Stimpmeter& meter = *Stimpmeter::instance();
        meter.speed = speed;
        meter.Reset();
        // Being stopped could already hold before the ball has set off, so the wait also needs it
        // past x = 0. An EXPECT rather than an ASSERT, which can't be used in a function that
        // returns a value.
        EXPECT_TRUE(RunUntil(
            [&] { return meter.ball->IsStopped() && meter.ball->transform().position().x > 0.0f; },
            3000))
            << speed;
        return meter.Distance();
    }
};

TEST_F(StimpmeterTest, ASetsTheGreensFrictionFromTheReading) {
    Stimpmeter& meter = Scenes::BuildStimpmeterRig(scene());
    Step(1);
    EXPECT_NEAR(meter.terrain->sharedMaterial()->dynamicFriction, 0.0576f, 1e-6f);
    meter.speed = 8.0f;
    meter.UpdateFriction();
    // 0.072 is 0.576 / 8, and the 0.0576 above is 0.576 / 10: friction falls as the reading rises.
    EXPECT_NEAR(meter.terrain->sharedMaterial()->staticFriction, 0.072f, 1e-6f);
    meter.speed = 0.0f;
    meter.UpdateFriction();
    // The value from the reading of 8 has to survive the refused one.
    EXPECT_NEAR(meter.terrain->sharedMaterial()->staticFriction, 0.072f, 1e-6f)
        << "a reading of 0 is refused";
    EXPECT_TRUE(log().Contains("Stimpmeter: a green speed of 0 is refused"));
}

TEST_F(StimpmeterTest, AFasterGreenRollsTheBallFarther) {
    Scenes::BuildStimpmeterRig(scene());
    Step(1);
    std::vector<float> rolls;
    for (const float speed : {8.0f, 10.0f, 12.0f}) {
        rolls.push_back(Roll(speed));
        std::printf("stimpmeter %.0f: the ball rolls %.2f ft\n", speed, rolls.back());
    }
    // A real green of reading 10 rolls the stimpmeter's ball about 10 ft; the rig's ball loses a
    // little more to its air drag.
    EXPECT_NEAR(rolls[1], 10.0f, 1.5f);
    EXPECT_GT(rolls[0], 1.0f);
    EXPECT_GT(rolls[1], rolls[0]);
    EXPECT_GT(rolls[2], rolls[1]);
}

}  // namespace

namespace {

TEST_F(StimpmeterTest, TheRoughBesideTheGreenIsDressedWithGrassAndTheGreenIsNot) {
    Scenes::BuildStimpmeterRig(scene());
    Step(1);
    engine::SceneObject* grass = engine::SceneObject::Find("Grass");
    ASSERT_NE(grass, nullptr);
    const int tufts = grass->transform().childCount();
    EXPECT_GT(tufts, 20) << "most of the 60 draws fall on the strip of rough";
    for (int i = 0; i < tufts; ++i) {
        const engine::Vector3 at = grass->transform().GetChild(i)->position();
        EXPECT_GE(at.z, 2.0f) << "not on the green";
        EXPECT_LE(at.z, 6.0f);
        EXPECT_NEAR(at.y, 0.0f, 1e-3f) << "on the ground";
    }
}

}  // namespace
