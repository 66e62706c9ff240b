#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Text.h"
#include "presentation/CameraDrone.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "scenes/BroadcastCameras.h"
#include "shot/BallState.h"
#include "shot/ServeZone.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

const Vector3 kServe{4.0f, 1.0f, 0.0f};
const Vector3 kHole{4.0f, 3.0f, 240.0f};

// The drone camera as every generated hole builds it, over a hole 240 m from the serve zone.
class CameraDroneTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        serveZone().transform().SetPosition(kServe);
        engine::SceneObject& hole = Create("Hole");
        hole.transform().SetPosition(kHole);
        gm().hole = &hole;
        turns().GetTurnData().firstTurn = true;
        engine::SceneObject& cameras = Create("Cameras");
        droneObject_ = &engine::SceneObject::Create("CameraDrone", cameras.transform());
        Scenes::BuildDroneCamera(*droneObject_);
        drone_ = droneObject_->GetComponent<CameraDrone>();
    }
    Vector3 At() const { return drone_->transform().position(); }
    static void ExpectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-2f);
        EXPECT_NEAR(a.y, b.y, 1e-2f);
        EXPECT_NEAR(a.z, b.z, 1e-2f);
    }

    engine::SceneObject* droneObject_ = nullptr;
    CameraDrone* drone_ = nullptr;
};

TEST_F(CameraDroneTest, TakesOffThenFliesTheFullDistanceInTheDronesTime) {
    droneObject_->SetActive(true);
    ExpectNear(At(), kServe + Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_TRUE(log().Contains("in 12 seconds")) << "the full distance takes the drone's time";
    Step(200);  // 4 s: half the take-off, half the height with the sine ease
    EXPECT_NEAR(At().y, (3.0f + 70.0f) / 2.0f, 0.2f);
    Step(200);
    ExpectNear(At(), Vector3(kServe.x, 70.0f, kServe.z));
    Step(300);                                  // half the leg
    EXPECT_NEAR(At().z, kHole.z / 2.0f, 1.0f);  // within a frame of the sine ease
    EXPECT_EQ(At().y, 70.0f) << "a world height, not a height above the ground";
    Step(301);
    ExpectNear(At(), Vector3(kHole.x, 70.0f, kHole.z));
    Step(100);
    ExpectNear(At(), Vector3(kHole.x, 70.0f, kHole.z));  // it hovers at the last goal
}

TEST_F(CameraDroneTest, AShorterLegTakesProportionallyLess) {
    droneObject_->SetActive(true);  // the full distance is measured now
    droneObject_->SetActive(false);
    turns().GetTurnData().firstTurn = false;
    ball().transform().SetPosition(Vector3(kHole.x, 0.0f, kHole.z / 2.0f));
    droneObject_->SetActive(true);
    ExpectNear(At(), Vector3(kHole.x, 2.0f, kHole.z / 2.0f));  // later turns: at the ball
    EXPECT_TRUE(log().Contains("in 6 seconds"));
    Step(400 + 301);
    ExpectNear(At(), Vector3(kHole.x, 70.0f, kHole.z));
}

TEST_F(CameraDroneTest, LeavingDuringTheTakeOffStopsItAndTheNextViewStartsAgain) {
    droneObject_->SetActive(true);
    Step(100);
    droneObject_->SetActive(false);
    const Vector3 left = At();
    Step(100);
    ExpectNear(At(), left);
    droneObject_->SetActive(true);
    ExpectNear(At(), kServe + Vector3(0.0f, 2.0f, 0.0f));
}

// Over the course's tagged volumes the drone writes and shows each label once per entry and hides
// it when it leaves; the trail draws from the end of the take-off and is wiped when the view
// ends.
TEST_F(CameraDroneTest, LabelsTheVolumesItFliesThroughAndDrawsItsTrailAfterTheTakeOff) {
    auto volume = [&](const char* tag, float z0, float z1) {
        engine::SceneObject& object = Create(std::string(tag) + "Volume");
        object.SetTag(tag);
        object.transform().SetPosition(Vector3(kServe.x, 50.0f, (z0 + z1) / 2.0f));
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(Vector3(40.0f, 100.0f, z1 - z0));
        box.SetIsTrigger(true);
    };
    auto label = [&](const char* name, float z) {
        engine::SceneObject& object = Create(name);
        object.transform().SetPosition(Vector3(kServe.x, 0.0f, z));
        object.AddComponent<engine::Text>();
        object.SetActive(false);
        return engine::Ref<engine::SceneObject>(&object);
    };
    auto text = [](const engine::Ref<engine::SceneObject>& object) {
        return object->GetComponent<engine::Text>()->text();
    };
    volume("bunker", 100.0f, 140.0f);
    volume("green", 220.0f, 260.0f);
    volume("parking", 40.0f, 60.0f);  // no keyword: ignored
    drone_->txtBunker = {label("Bunker1", 110.0f), label("Bunker2", 130.0f)};
    drone_->txtGreen = label("Green", 240.0f);
    drone_->txtHole = label("HoleLabel", kHole.z);
    auto* trail = droneObject_->GetComponent<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);

    droneObject_->SetActive(true);
    Step(350);
    EXPECT_FALSE(trail->emitting) << "not during the take-off";
    Step(60);
    EXPECT_TRUE(trail->emitting);
    bool bunkersShown = false;
    std::string bunkerText;
    for (int i = 0; i < 600 && !drone_->txtGreen->activeSelf(); ++i) {
        Step();
        if (drone_->txtBunker[0]->activeSelf() && drone_->txtBunker[1]->activeSelf()) {
            bunkersShown = true;
            bunkerText = text(drone_->txtBunker[0]);
        }
    }
    EXPECT_TRUE(bunkersShown);
    EXPECT_EQ(bunkerText.rfind("BUNKER ", 0), 0u) << bunkerText;
    EXPECT_FALSE(drone_->txtBunker[0]->activeSelf()) << "hidden once the drone left the bunker";
    ASSERT_TRUE(drone_->txtGreen->activeSelf());
    EXPECT_EQ(text(drone_->txtGreen).rfind("GREEN ", 0), 0u) << text(drone_->txtGreen);
    EXPECT_NE(text(drone_->txtBunker[0]), text(drone_->txtBunker[1])) << "each its own distance";
    EXPECT_FALSE(drone_->txtHole->activeSelf()) << "no volume tagged hole";

    droneObject_->SetActive(false);
    EXPECT_FALSE(drone_->txtGreen->activeSelf());
    EXPECT_FALSE(trail->emitting);
}

}  // namespace
