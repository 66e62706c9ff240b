#include <gtest/gtest.h>

#include "displays/PlayPanel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "platform/MaterialSelector.h"
#include "presentation/CameraDynamic.h"
#include "presentation/CameraDynamicTexture.h"
#include "presentation/CameraManager.h"
#include "round/GolfManager.h"
#include "scenes/CourseLayers.h"
#include "shot/BallState.h"
#include "shot/PlayerSetter.h"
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

// The panel's broadcast picture by how directly the player looks at the panel: full size
// straight at it, half size from the corner of the eye, no render at all beyond that.
TEST_F(CameraDynamicTest, ThePanelsPictureFollowsHowDirectlyThePlayerLooksAtThePanel) {
    // The player's eye: the rig's head camera, the scene's main camera.
    ASSERT_TRUE(rig().headCamera);
    engine::SceneObject& head = *rig().headCamera;
    ASSERT_EQ(engine::Camera::main(), head.GetComponent<engine::Camera>());
    // The panel is open.
    for (engine::Transform* t = &gm().playPanel->transform(); t != nullptr; t = t->parent()) {
        t->gameObject().SetActive(true);
    }
    const Vector3 panel = gm().playPanel->transform().position();
    head.transform().SetPosition(panel - Vector3(0.0f, 0.0f, 5.0f));
    cameras().SelectCamera(CameraType::Flexible);
    engine::SceneObject* flexible = cameras().GetCamera(CameraType::Flexible);
    auto* picture = flexible->GetComponent<CameraDynamicTexture>();
    auto* camera = flexible->GetComponent<engine::Camera>();
    ASSERT_NE(picture, nullptr);
    struct Case {
        float yaw;  // degrees away from the panel
        int level;  // -1: not rendered
        const char* texture;
    };
    for (const Case c : {Case{0.0f, 0, "BroadcastPictureHigh"},
                         Case{40.0f, 1, "BroadcastPictureLow"}, Case{60.0f, -1, nullptr},
                         Case{10.0f, 0, "BroadcastPictureHigh"}, Case{180.0f, -1, nullptr}}) {
        head.transform().SetRotation(engine::Quaternion::Euler(0.0f, c.yaw, 0.0f));
        Step();
        EXPECT_EQ(picture->selectedTexture, c.level) << c.yaw;
        EXPECT_EQ(camera->enabled(), c.level >= 0) << c.yaw;
        if (c.texture != nullptr) {
            ASSERT_TRUE(picture->screen) << "the panel's screen is found by its tag";
            ASSERT_NE(camera->targetTexture, nullptr);
            EXPECT_EQ(camera->targetTexture->name(), c.texture) << c.yaw;
            EXPECT_EQ(picture->screen->GetSelectedIndex(), c.level) << c.yaw;
        }
    }
}

// A picture without a camera, or with a threshold too many, stays off and says why.
TEST_F(CameraDynamicTest, AMisconfiguredPictureSaysWhyAndStaysOff) {
    engine::SceneObject& bare = Create("NoCamera");
    auto& lonely = bare.AddComponent<CameraDynamicTexture>();
    engine::SceneObject& uneven = Create("Uneven");
    uneven.AddComponent<engine::Camera>();
    auto& counted = uneven.AddComponent<CameraDynamicTexture>();
    counted.textures = {std::make_shared<engine::Texture>(), std::make_shared<engine::Texture>()};
    counted.thresholds = {0.9f, 0.5f};
    Step();
    EXPECT_TRUE(log().Contains("CameraDynamicTexture component requires a Camera component"));
    EXPECT_TRUE(log().Contains("Thresholds.length must be textures.length - 1"));
    EXPECT_FALSE(lonely.enabled());
    EXPECT_FALSE(counted.enabled());
    EXPECT_EQ(counted.selectedTexture, -1);
}

}  // namespace
