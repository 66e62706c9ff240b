/*
 * Checks that a ball rolling into a hole's trigger zone makes that hole the current one. The ball
 * is placed by hand and a step run, the zone's notifier reacts to the ball's tag and hands its
 * data object to the hole manager, and the manager finds the matching entry in its list. SetUp
 * leaves hole 0 selected with the ball outside every zone, so each later change comes from a new
 * entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "course/Hole.h"
#include "course/PGHoleManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "platform/TriggerNotifier.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using namespace Tarsel;

// The zones lie along z = 0 and reach 2 m either way, so z = -20 is clear of them all.
const Vector3 kAway{0.0f, 0.0f, -20.0f};

// The holes of a putting green, each with a camera zone whose notifier passes the hole's own
// object to the hole manager when the ball rolls in.
class HoleZonesTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        manager_ = &Create("PGHoleManager").AddComponent<PGHoleManager>();
        for (int i = 0; i < 3; ++i) {
            // Holes stand 10 m apart and zones are 4 m wide, which leaves 6 m between neighbours.
            // The ball can never be in two zones at once.
            const Vector3 at(static_cast<float>(i) * 10.0f, 0.0f, 0.0f);
            SceneObject& holeObject = Create("Hole" + std::to_string(i + 1));
            holeObject.transform().SetPosition(at);
            auto& hole = holeObject.AddComponent<Hole>();
            // Ids start at 100 so that they cannot be mistaken for list indices: index 2 has id
            // 102.
            hole.holeId = 100 + i;
            manager_->holes.emplace_back(&hole);

            SceneObject& zone = Create("Zone" + std::to_string(i + 1));
            zone.transform().SetPosition(at);
            auto& box = zone.AddComponent<engine::BoxCollider>();
            box.SetSize(Vector3(4.0f, 2.0f, 4.0f));
            box.SetIsTrigger(true);
            auto& notifier = zone.AddComponent<TriggerNotifier>();
            notifier.activatorTag = "ball";
            notifier.listener = manager_;
            // The notifier carries the hole's scene object and not the Hole component, so the
            // manager has to get from one to the other.
            notifier.data = &holeObject;
        }
        ball_ = &Create("Ball");
        ball_->SetTag("ball");
        ball_->transform().SetPosition(kAway);
        ball_->AddComponent<engine::SphereCollider>().SetRadius(0.021f);
        // A kinematic body takes part in trigger detection but is not moved by gravity, so the
        // ball stays where BallTo puts it.
        ball_->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        // The list must be filled before a hole is selected. The step that follows settles the
        // ball outside the zones.
        manager_->SelectHole(0);
        Step();
    }
    void BallTo(const Vector3& at) {
        ball_->transform().SetPosition(at);
        Step();
    }
    PGHoleManager* manager_ = nullptr;
    SceneObject* ball_ = nullptr;
};

TEST_F(HoleZonesTest, TheHoleWhoseZoneTheBallEntersBecomesCurrent) {
    // Half a metre off the hole's centre is still inside the zone, so the ball need not reach the
    // hole itself.
    BallTo(Vector3(20.0f, 0.0f, 0.5f));
    EXPECT_EQ(manager_->GetCurrentHoleIndex(), 2);
    ASSERT_NE(manager_->GetCurrentHole(), nullptr);
    EXPECT_EQ(manager_->GetCurrentHole()->holeId, 102);

    BallTo(kAway);
    EXPECT_EQ(manager_->GetCurrentHoleIndex(), 2) << "leaving a zone selects nothing";
    EXPECT_TRUE(log().Contains("sale de zona"));

    BallTo(Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(manager_->GetCurrentHoleIndex(), 1);
}

TEST_F(HoleZonesTest, AZoneWithoutAHoleChangesNothing) {
    SceneObject& stray = Create("StrayZone");
    stray.transform().SetPosition(Vector3(0.0f, 0.0f, 30.0f));
    auto& box = stray.AddComponent<engine::BoxCollider>();
    box.SetSize(Vector3(4.0f, 2.0f, 4.0f));
    box.SetIsTrigger(true);
    auto& notifier = stray.AddComponent<TriggerNotifier>();
    notifier.activatorTag = "ball";
    // The notifier's data is left unset, so the manager is told of an entry that names no hole,
    // and hole 0 must stay selected.
    notifier.listener = manager_;
    Step();

    BallTo(Vector3(0.0f, 0.0f, 30.0f));
    EXPECT_EQ(manager_->GetCurrentHoleIndex(), 0);
}

}  // namespace
