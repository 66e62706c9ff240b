#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "presentation/CameraDynamic.h"
#include "presentation/CameraManager.h"
#include "scenes/CourseLayers.h"
#include "shot/BallState.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

// The follow camera of the game's long slot over flat terrain at height 0, the ball at rest.
class CameraDynamicTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::SceneObject& ground = Create("Terrain");
        ground.SetLayer(Scenes::CourseLayers::kTerrain);
        ground.transform().SetPosition(Vector3(0.0f, -1.0f, 0.0f));
        ground.AddComponent<engine::BoxCollider>().SetSize(Vector3(1000.0f, 2.0f, 1000.0f));
        follow_ = cameras().GetCamera(CameraType::Long)->GetComponent<CameraDynamic>();
        follow_->stopOffset = Vector3(6.0f, 3.0f, -10.0f);
        ball().transform().SetPosition(Vector3(0.0f, 0.0f, 100.0f));
        ball().data.state = BallStateBase::State::Stop;
    }
    CameraDynamic* follow_ = nullptr;
};

// One fixed step: a slow ball draws the camera 5 % of the way to its stop offset, and its height
// a fifth of the way to the offset above the terrain.
TEST_F(CameraDynamicTest, ASlowBallDrawsTheCameraAtTheStopRate) {
    follow_->transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    follow_->LateUpdate();
    EXPECT_TRUE(follow_->ballIsSlow);
    const Vector3 next(6.0f, 1.0f + 3.0f, 90.0f);
    EXPECT_EQ(follow_->nextPosition, next);
    const Vector3 p = follow_->transform().position();
    EXPECT_NEAR(p.x, 6.0f * 0.05f, 1e-4f);
    EXPECT_NEAR(p.z, 90.0f * 0.05f, 1e-4f);
    const float lerped = 1.0f + 3.0f * 0.05f;
    EXPECT_NEAR(p.y, lerped + (3.0f - lerped) * 0.2f, 1e-4f);
    EXPECT_GT(Vector3::Dot(follow_->transform().forward(),
                           (ball().transform().position() - p).normalized()),
              0.0f)
        << "it turns toward the ball";
}

// In flight the camera heads for a point ahead of the ball along its travel and to its side;
// on a course without rails it keeps that point instead of flying to the world's origin.
TEST_F(CameraDynamicTest, InFlightItHeadsAheadOfTheBallEvenWithoutRails) {
    if (ball().RigidBody() == nullptr) {
        ball().gameObject().AddComponent<engine::Rigidbody>();
    }
    engine::Rigidbody* body = ball().RigidBody();
    body->SetIsKinematic(false);
    body->SetUseGravity(false);
    body->SetVelocity(Vector3(0.0f, 5.0f, 20.0f));
    ball().data.state = BallStateBase::State::Hit;
    follow_->positionOffset = Vector3(8.0f, 4.0f, 500.0f);  // beyond the 200 m limit
    follow_->returnPointColliders.clear();
    follow_->transform().SetPosition(Vector3(0.0f, 10.0f, 0.0f));
    follow_->LateUpdate();
    EXPECT_FALSE(follow_->ballIsSlow);
    const Vector3 side = Vector3::Cross(Vector3(0.0f, 0.0f, 1.0f), Vector3::up()) * 8.0f;
    const Vector3 expected = Vector3(0.0f, 10.0f, 100.0f + 200.0f) + side;
    EXPECT_NEAR(follow_->nextPosition.x, expected.x, 1e-3f);
    EXPECT_NEAR(follow_->nextPosition.z, expected.z, 1e-3f);
    EXPECT_NEAR(follow_->transform().position().z, expected.z * 0.2f, 1e-3f)
        << "a fifth of the way at the travel rate";
}

// From the stop to the next placement the camera frames where the ball stopped.
TEST_F(CameraDynamicTest, TheStopPinsTheTargetUntilThePlacement) {
    cameras().usesFlexible = false;
    follow_->Initialize();
    EXPECT_TRUE(follow_->enableTargetPos) << "a game starting with the ball at rest";
    follow_->enableTargetPos = false;
    cameras().OnStopBall();
    EXPECT_TRUE(follow_->enableTargetPos);
    ball().transform().SetPosition(Vector3(50.0f, 0.0f, 0.0f));
    EXPECT_EQ(follow_->GetTargetPos(), Vector3(0.0f, 0.0f, 100.0f));
    cameras().OnStopBall();
    EXPECT_EQ(follow_->GetTargetPos(), Vector3(0.0f, 0.0f, 100.0f)) << "pinned once";
    cameras().OnPlaceBall();
    EXPECT_FALSE(follow_->enableTargetPos);
    EXPECT_EQ(follow_->GetTargetPos(), Vector3(50.0f, 0.0f, 0.0f));
}

}  // namespace
