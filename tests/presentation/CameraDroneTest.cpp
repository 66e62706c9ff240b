#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/UnitSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PathCreator.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Text.h"
#include "presentation/CameraDrone.h"
#include "presentation/CameraDronePath.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "scenes/BroadcastCameras.h"
#include "scenes/CourseLayers.h"
#include "shot/BallState.h"
#include "shot/PlayerOffset.h"
#include "shot/PlayerSetter.h"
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
        // On the drone's own layer, as the holes lay their label volumes: it meets no other.
        object.SetLayer(Scenes::CourseLayers::kDroneLabels);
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

// A mid waypoint on the player's left is flown through; one on his right is not: the first leg
// goes straight to the hole. Either way the spot and the mid distance appear when the first leg
// ends, and the last leg (if any) takes its share of the drone's time.
TEST_F(CameraDroneTest, AMidWaypointOnTheLeftIsFlownThroughAndOneOnTheRightIsNot) {
    struct Case {
        float side;
        bool throughMid;
    };
    for (const Case c : {Case{-30.0f, true}, Case{30.0f, false}}) {
        SCOPED_TRACE(c.side);
        engine::SceneObject& rig = Create("Rig");
        rig.transform().SetPosition(kServe);  // facing the hole, +x on its right
        gm().playerOffset->player = &rig.transform();
        const Vector3 layUp(kServe.x + c.side, 0.0f, 120.0f);
        Scenes::AddDroneHole(scene(), *drone_, {kServe, kHole, layUp});
        ASSERT_TRUE(drone_->midWaypoint && drone_->spot && drone_->txtMidDistance);
        const Vector3 mid(layUp.x, 70.0f, layUp.z);
        const float midDistance = CameraDrone::DisplayDistance(kServe, mid);
        const float total = CameraDrone::DisplayDistance(kServe, kHole);
        log().Clear();

        droneObject_->SetActive(true);
        EXPECT_EQ(drone_->spot->transform().position(), mid) << "the spot sits on the waypoint";
        EXPECT_EQ(drone_->txtMidDistance->transform().position(), mid + Vector3(3.0f, 0.0f, 3.0f));
        EXPECT_FALSE(drone_->spot->activeSelf());
        const float firstLeg = 12.0f * midDistance / total;
        EXPECT_TRUE(log().Contains(
            engine::FormatInvariant("Move {0} yd in {1} seconds", midDistance, firstLeg)));
        Step(400);  // the take-off
        // The first leg, to the frame before it ends.
        const int firstFrames = static_cast<int>(firstLeg / 0.02f);
        float nearestToMid = 1e9f;
        for (int i = 0; i < firstFrames - 1; ++i) {
            Step();
            nearestToMid = std::min(nearestToMid, (At() - mid).magnitude());
        }
        EXPECT_FALSE(drone_->spot->activeSelf()) << "not before the first leg ends";
        Step(3);
        EXPECT_TRUE(drone_->spot->activeSelf());
        ASSERT_TRUE(drone_->txtMidDistance->activeSelf());
        EXPECT_EQ(drone_->txtMidDistance->GetComponent<engine::Text>()->text(),
                  UnitSystem::FormatDistance(midDistance, DistanceFormat::_0u));
        if (c.throughMid) {
            EXPECT_LT((At() - mid).magnitude(), 1.0f) << "at the mid waypoint";
            const float last = CameraDrone::DisplayDistance(kServe, Vector3(kHole.x, 70, kHole.z));
            EXPECT_TRUE(log().Contains(
                engine::FormatInvariant("Move {0} yd in {1} seconds", last, 12.0f * last / total)));
            Step(static_cast<int>(12.0f * last / total / 0.02f) + 2);
        } else {
            EXPECT_GT(nearestToMid, 25.0f) << "straight past it";
        }
        ExpectNear(At(), Vector3(kHole.x, 70.0f, kHole.z));
        droneObject_->SetActive(false);
        EXPECT_FALSE(drone_->spot->activeSelf());
        EXPECT_FALSE(drone_->txtMidDistance->activeSelf());
    }
}

// The flyover variant plays the hole's own clip from its start each time and flies nothing; its
// collider stays off, so no label appears. The computed flight after it takes the animator off.
TEST_F(CameraDroneTest, TheFlyoverPlaysTheHolesClipFromItsStartAndTheFlightTakesItOff) {
    Scenes::AddDroneHole(scene(), *drone_, {kServe, kHole, std::nullopt});
    auto* animator = droneObject_->GetComponent<engine::anim::Animator>();
    auto* collider = droneObject_->GetComponent<engine::Collider>();
    ASSERT_NE(animator, nullptr);
    ASSERT_EQ(animator->states.size(), 1u);
    const engine::anim::AnimationClip& clip = animator->states.front().clip;
    ASSERT_GE(clip.keys.size(), 2u);
    EXPECT_FALSE(drone_->midWaypoint) << "a short hole has no mid waypoint";
    EXPECT_EQ(drone_->heightArrows->transform().parent(), &droneObject_->transform());

    for (int view = 0; view < 2; ++view) {
        drone_->_flyOverVersion = true;
        log().Clear();
        droneObject_->SetActive(true);
        EXPECT_TRUE(animator->enabled());
        EXPECT_FALSE(collider->enabled());
        EXPECT_TRUE(drone_->heightArrows->activeSelf());
        ExpectNear(At(), clip.keys.front().localPosition);
        EXPECT_FALSE(log().Contains("seconds")) << "no computed flight";
        Step(static_cast<int>(clip.length / 0.02f) + 5);
        ExpectNear(At(), clip.keys.back().localPosition);
        droneObject_->SetActive(false);
        EXPECT_FALSE(drone_->heightArrows->activeSelf());
    }
    drone_->_flyOverVersion = false;
    droneObject_->SetActive(true);
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(collider->enabled());
    ExpectNear(At(), kServe + Vector3(0.0f, 2.0f, 0.0f));
    Step(100);
    EXPECT_GT(At().y, 5.0f) << "the take-off, not the clip, moves it";
}

// The authoring aid lays the flight's path from the player to the hole at the waypoints'
// heights, flat and open; centring its object keeps the path where it was.
TEST_F(CameraDroneTest, ThePathAidRunsFromThePlayerToTheHoleAndCentringKeepsItInPlace) {
    auto* aid = droneObject_->GetComponent<CameraDronePath>();
    auto* creator = droneObject_->GetComponent<engine::anim::PathCreator>();
    ASSERT_NE(aid, nullptr);
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(aid->cameraDrone.get(), drone_);
    ASSERT_EQ(aid->waypoints.size(), 2u);
    gm().playerSetter->transform().SetPosition(Vector3(-2.0f, 0.0f, 1.0f));
    aid->waypoints[0]->SetPosition(Vector3(50.0f, 40.0f, 50.0f));
    aid->waypoints[1]->SetPosition(Vector3(50.0f, 45.0f, 50.0f));
    droneObject_->transform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    aid->CreatePath();
    EXPECT_EQ(aid->waypoints[0]->position(), Vector3(-2.0f, 40.0f, 1.0f)) << "keeps its height";
    EXPECT_EQ(aid->waypoints[1]->position(), Vector3(kHole.x, 45.0f, kHole.z));
    const engine::BezierPath& path = creator->bezierPath;
    EXPECT_FALSE(path.isClosed());
    EXPECT_EQ(path.space(), engine::PathSpace::XZ);
    EXPECT_EQ(path.globalNormalsAngle, 90.0f);
    ASSERT_EQ(path.segmentCount(), 1u);
    // Points in the object's space, flat.
    ExpectNear(path.PointAt(0.0f), Vector3(-12.0f, 0.0f, 1.0f));
    ExpectNear(path.PointAt(1.0f), Vector3(kHole.x - 10.0f, 0.0f, kHole.z));

    engine::BezierPath centred = path;
    const Vector3 middle = droneObject_->transform().TransformPoint(centred.bounds().center);
    const Vector3 start = droneObject_->transform().TransformPoint(centred.PointAt(0.0f));
    aid->CentreTransform(centred);
    EXPECT_TRUE(aid->_centered);
    ExpectNear(droneObject_->transform().position(), middle);
    ExpectNear(droneObject_->transform().TransformPoint(centred.PointAt(0.0f)), start);
}

}  // namespace
