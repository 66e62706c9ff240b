/*
 * Flies a ball into and out of a trigger volume and checks that the zone's camera and the game
 * cameras change places. The path runs from the physics step to the TriggerNotifier on the volume,
 * and from there to the CameraManager as its listener, with the zone's camera as data. SetUp must
 * fill the slots before it selects one, and a zone must be built while the ball is outside.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "platform/TriggerNotifier.h"
#include "presentation/CameraManager.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using namespace Tarsel;

// A zone at the origin reaches 1 m along each axis and the ball's radius is 0.1, so 10 m away
// there is no contact.
const Vector3 kOutside{0.0f, 0.0f, 10.0f};

// Camera zones: a trigger volume per zone whose notifier tells the camera manager, with the
// zone's camera as its data, when the ball flies in and out.
class CameraZonesTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        cameras_ = &Create("Cameras").AddComponent<CameraManager>();
        for (CameraType type : {CameraType::Demo, CameraType::Start, CameraType::Pitch}) {
            cameras_->SetGameCamera(type, &Create("Camera" + engine::EnumName(type)));
        }
        start_ = cameras_->gameCameras[static_cast<std::size_t>(CameraType::Start)].get();
        demo_ = cameras_->gameCameras[static_cast<std::size_t>(CameraType::Demo)].get();
        cameras_->SelectCamera(CameraType::Start);
        ball_ = &Create("Ball");
        ball_->SetTag("ball");
        ball_->transform().SetPosition(kOutside);
        ball_->AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        // Kinematic, so no force moves the ball and it stays where BallTo puts it.
        ball_->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    }
    // Builds the volume, its notifier and its camera, and returns the camera, since that is what
    // the tests watch.
    SceneObject& Zone(const std::string& name, const Vector3& at) {
        SceneObject& volume = Create(name);
        volume.transform().SetPosition(at);
        auto& box = volume.AddComponent<engine::BoxCollider>();
        box.SetSize(Vector3(2.0f, 2.0f, 2.0f));
        box.SetIsTrigger(true);
        auto& notifier = volume.AddComponent<TriggerNotifier>();
        notifier.activatorTag = "ball";
        notifier.listener = cameras_;
        SceneObject& camera = Create(name + "Camera");
        // Off from the start, so finding it active later means that the ball's entry switched it
        // on.
        camera.SetActive(false);
        notifier.data = &camera;
        cameras_->zoneCameras.emplace_back(&camera);
        // A step with the ball still outside makes the zone part of the world before the first
        // crossing.
        Step();
        return camera;
    }
    // The step after the move is needed for the physics to notice the crossing and send the enter
    // or exit event.
    void BallTo(const Vector3& at) {
        ball_->transform().SetPosition(at);
        Step();
    }
    CameraManager* cameras_ = nullptr;
    SceneObject* start_ = nullptr;
    SceneObject* demo_ = nullptr;
    SceneObject* ball_ = nullptr;
};

TEST_F(CameraZonesTest, TheZonesCameraTakesOverWhileTheBallIsInsideAndTheStartCameraAfter) {
    SceneObject& bunker = Zone("Bunker", Vector3(0.0f, 0.0f, 0.0f));
    BallTo(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(bunker.activeSelf());
    EXPECT_FALSE(start_->activeSelf()) << "every game camera gives way";
    EXPECT_FALSE(demo_->activeSelf());

    // The exit turns the zone's camera off and brings the start camera back through a real
    // selection, unlike the entry.
    BallTo(kOutside);
    EXPECT_FALSE(bunker.activeSelf());
    EXPECT_TRUE(start_->activeSelf());
    EXPECT_EQ(cameras_->selectedCamera, CameraType::Start);
    EXPECT_TRUE(log().Contains("START ALL INACTIVE"));
    EXPECT_TRUE(log().Contains("sale de zona"));
}

// The notifier still reports both crossings in flexible mode, as the exit line in the log shows;
// the manager just leaves the cameras alone.
TEST_F(CameraZonesTest, WithTheFlexibleCameraTheZonesChangeNothing) {
    cameras_->usesFlexible = true;
    SceneObject& bunker = Zone("Bunker", Vector3(0.0f, 0.0f, 0.0f));
    BallTo(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(bunker.activeSelf());
    EXPECT_TRUE(start_->activeSelf());
    BallTo(kOutside);
    EXPECT_FALSE(log().Contains("START ALL INACTIVE"));
    EXPECT_TRUE(log().Contains("sale de zona"));
}

}  // namespace
