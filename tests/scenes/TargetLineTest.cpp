/*
 * Builds a forest scene with one played ball, turns the third target event on and off, and checks
 * what the ball returns as its distance from the target line. The ball has no link to the event
 * here, so it must find the line through the scene.
 */
#include <gtest/gtest.h>

#include "core/SystemConfig.h"
#include "core/UnitSystem.h"
#include "engine/core/SceneObject.h"
#include "platform/ObjectSelector.h"
#include "scenes/BallAssembly.h"
#include "scenes/ForestScenes.h"
#include "shot/BallState.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

// The target-shot range's iron event measures each ball against its target line.
class TargetLine : public testing_support::WorldTest {};

TEST_F(TargetLine, TheIronEventsLineIsFoundFromTheBallOnlyDuringThatEvent) {
    Create("SystemConfig").AddComponent<SystemConfig>().unitSystem = DistanceUnits::Metric;
    Scenes::BuildForestZELK(scene());
    engine::SceneObject& ballObject = Create("Ball");
    BallState& ball = Scenes::BuildPlayedBall(ballObject);
    ObjectSelector* events = nullptr;
    for (engine::SceneObject* root : scene().GetRootObjects()) {
        if (root->name() == "Targets") {
            events = root->GetComponent<ObjectSelector>();
        }
    }
    ASSERT_NE(events, nullptr);
    const auto measure = [&](const Vector3& rest) {
        ball.data.hitPosition = Vector3(20.0f, 0.0f, 60.0f);
        ball.transform().SetPosition(rest);
        return ball.GetDistanceLine();
    };
    events->objects[2]->SetActive(true);
    Step(1);
    // Each result is 0.1 less than the sideways offset from the hit at x 20: x 23 gives 3 - 0.1 =
    // 2.9 and x 15 gives 5 - 0.1 = 4.9. With no offset the result stops at 0.
    EXPECT_NEAR(measure(Vector3(23.0f, 0.02f, 170.0f)), 2.9f, 0.05f);
    EXPECT_NEAR(measure(Vector3(15.0f, 0.02f, 170.0f)), 4.9f, 0.05f);
    EXPECT_EQ(measure(Vector3(20.0f, 0.02f, 170.0f)), 0.0f);
    events->objects[2]->SetActive(false);
    Step(1);
    // The rest position is the one that gave 2.9 above, so -1 can come only from the event being
    // off.
    EXPECT_EQ(measure(Vector3(23.0f, 0.02f, 170.0f)), -1.0f) << "another event has no line";
}

}  // namespace
