#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "kits/CourseKit.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Vector3;
using golftest::CourseKit;

// A long iron's descent (26 m/s, 37 degrees down) onto a fairway drawn as one 800 m quad, at
// spots all over it: the ball meets the ground and stays on top, wherever it comes down.
class GroundLandingTest : public testing_support::WorldTest {};

TEST_F(GroundLandingTest, AFastBallNeverLandsThroughACourseSizeQuad) {
    CourseKit kit;
    kit.Ground("terrain", Vector3(0.0f, 0.0f, 250.0f), 800.0f);
    const float xs[] = {-20.0f, -5.0f, -2.0f, -0.8f, -0.5f, 0.0f, 0.8f, 5.0f, 20.0f};
    const float zs[] = {100.0f, 228.32f, 250.0f, 400.0f};
    for (float z : zs) {
        for (float x : xs) {
            SCOPED_TRACE(testing::Message() << "x " << x << ", z " << z);
            engine::SceneObject& ball = Create("Ball");
            ball.SetLayer(CourseKit::kBallLayer);
            ball.AddComponent<engine::SphereCollider>().SetRadius(CourseKit::kBallRadius);
            auto& body = ball.AddComponent<engine::Rigidbody>();
            body.SetUseGravity(false);
            body.SetPosition(Vector3(x, 5.0f, z));
            Step();
            body.SetPosition(Vector3(x, 0.3f, z));
            body.SetVelocity(Vector3(-1.69f, -15.99f, 20.86f));
            Step();
            EXPECT_GT(body.position().y, 0.0f);
            ball.SetActive(false);
        }
    }
}

}  // namespace
