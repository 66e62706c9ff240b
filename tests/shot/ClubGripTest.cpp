/*
 * Checks the guard that keeps a club head from sinking into the floor and the grip that turns and
 * shifts the clubs in the hand. The fixture points the shaft straight down, so lowering the hand
 * with HandAt pushes the head into the floor by a known depth. The guard answers in the next frame
 * by sliding the club back along the shaft, which Pulled reads as a negative local z. The grip
 * tests change the setting through SetGrip and read the transforms at once, without a frame in
 * between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "account/ClubSelector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "scenes/ClubAssembly.h"
#include "scenes/CourseLayers.h"
#include "shot/Club.h"
#include "shot/ClubGrip.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

// The rig's club hand as the game builds it, pointing the shaft straight down over a floor whose
// top is at height 0.
class ClubGripTest : public testing_support::WorldTest {
protected:
    ClubGripTest() {
        // The layers are set up before the floor and the club are built on them.
        Scenes::CourseLayers::Configure();
        engine::SceneObject& floor = Create("Floor");
        floor.SetLayer(Scenes::CourseLayers::kTerrain);
        floor.AddComponent<engine::BoxCollider>().SetSize(Vector3(10.0f, 1.0f, 10.0f));
        // Half of the 1 m thick box lies above its centre at -0.5, which puts the top at 0.
        floor.transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        hand = &Create("Hand").transform();
        // A turn of 90 degrees about x points the forward axis down, so the hand's height is also
        // its distance to the floor along the shaft.
        hand->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        selector = &Scenes::BuildClubHand(*hand, ClubId::Drive);
        club = selector->GetSelectedClub();
        // The argument true includes inactive children in the search.
        guard = selector->gameObject().GetComponentInChildren<ClubOffset>(true);
        club->debugClubHeadSpeed = 20.0f;
    }
    // The hand at that height; then one frame.
    void HandAt(float height) {
        hand->SetPosition(Vector3(0.0f, height, 0.0f));
        Step(1);
    }
    float Pulled() const { return guard->transform().localPosition().z; }

    engine::Transform* hand = nullptr;
    ClubSelector* selector = nullptr;
    Club* club = nullptr;
    ClubOffset* guard = nullptr;
};

TEST_F(ClubGripTest, TheGuardPullsTheClubBackAsFarAsTheHeadWouldReachIntoTheFloor) {
    struct Case {
        float hand;
        float pulled;
    };
    // The head lies 0.95 m along the shaft from the hand.
    for (const Case& c : {Case{1.2f, 0.0f}, Case{0.95f, 0.0f}, Case{0.9f, -0.05f},
                          Case{0.8f, -0.15f}, Case{1.0f, 0.0f}}) {
        // With the hand at 0.8 the head would reach 0.95 - 0.8 = 0.15 m into the floor, so the
        // guard goes to -0.15. The last case, 1.0, follows a pulled one and shows that the guard
        // returns to zero once the head is clear.
        HandAt(c.hand);
        EXPECT_NEAR(Pulled(), c.pulled, 1e-4f) << c.hand;
        EXPECT_GE(club->clubEnd->position().y, -1e-4f) << c.hand;
    }
}

TEST_F(ClubGripTest, AHeelDeeperThanTheToeSetsThePull) {
    engine::SceneObject& heel =
        engine::SceneObject::Create("Heel", club->clubEnd->gameObject().transform());
    // The heel lies 0.02 m further along the shaft than the club's end: 0.95 + 0.02 - 0.9 gives a
    // pull of 0.07.
    heel.transform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.02f));
    club->floorTopHeel = &heel.transform();
    HandAt(0.9f);
    EXPECT_NEAR(Pulled(), -0.07f, 1e-4f);
}

TEST_F(ClubGripTest, TheScrapeSoundsOnceWhenTheSoleFirstMeetsTheFloorCappedAtTenMetresASecond) {
    struct Case {
        float headSpeed;
        float volume;
        float vibration;
    };
    // Volume is 0.05 and vibration 0.2 per m/s of head speed. 5 m/s gives 0.25 and 1.0, while 20
    // m/s counts as 10 and gives 0.5 and 2.0.
    for (const Case& c : {Case{5.0f, 0.25f, 1.0f}, Case{20.0f, 0.5f, 2.0f}}) {
        club->debugClubHeadSpeed = c.headSpeed;
        // Lifts the head clear of the floor first, so that the next lowering counts as a new
        // contact.
        HandAt(1.2f);
        guard->scrapeVolume = guard->scrapeVibration = 0.0f;
        HandAt(0.9f);
        EXPECT_FLOAT_EQ(guard->scrapeVolume, c.volume) << c.headSpeed;
        EXPECT_FLOAT_EQ(guard->scrapeVibration, c.vibration) << c.headSpeed;
        // Still pulled back in the next frames: no new scrape.
        guard->scrapeVolume = 0.0f;
        // Goes deeper and back up, yet the head would stay in the floor throughout, so this is
        // still the same contact.
        HandAt(0.85f);
        HandAt(0.9f);
        EXPECT_EQ(guard->scrapeVolume, 0.0f) << c.headSpeed;
    }
}

TEST_F(ClubGripTest, WithoutAClubChosenTheGuardStaysWhereItIs) {
    selector->clubSelected = false;
    // A working guard would move to -0.15 at a hand height of 0.8, so an unchanged -0.3 shows that
    // it did not act.
    guard->transform().SetLocalPosition(Vector3(0.0f, 0.0f, -0.3f));
    HandAt(0.8f);
    EXPECT_FLOAT_EQ(Pulled(), -0.3f);
    // The other way to have no club: the flag says one is chosen but the pointer is null, which
    // the guard must survive.
    selector->club = nullptr;
    selector->clubSelected = true;
    HandAt(0.8f);
    EXPECT_FLOAT_EQ(Pulled(), -0.3f);
}

TEST_F(ClubGripTest, TheThreeDofResetPutsTheGuardBackInTheHand) {
    guard->transform().SetLocalPosition(Vector3(0.01f, 0.02f, -0.3f));
    // This mode keeps the offset as it is; only the change to 3DOF clears it, on all three axes.
    guard->Set6DOFMode();
    EXPECT_FLOAT_EQ(Pulled(), -0.3f);
    guard->Set3DOFMode();
    EXPECT_EQ(guard->transform().localPosition(), Vector3::zero());
}

TEST_F(ClubGripTest, TheGripTurnsAndShiftsTheClubsAndLengthensTheHeadLever) {
    auto* grip = selector->gameObject().GetComponent<ClubGripConfig>();
    ASSERT_NE(grip, nullptr);
    // Read before the grip changes, because the lever takes the grip's position with its sign:
    // -0.03 makes it 0.03 m shorter.
    const float before = club->HeadLever();
    grip->SetGrip(-0.03f, -38.0f, 5.0f, false);
    const engine::Transform& g = grip->transform();
    EXPECT_NEAR(
        engine::Quaternion::Angle(g.localRotation(), engine::Quaternion::Euler(-38.0f, 5.0f, 0.0f)),
        0.0f, 0.01f);
    // Shifted along its own (turned) forward axis.
    EXPECT_NEAR(Vector3::Distance(g.position(), hand->position() + g.forward() * -0.03f), 0.0f,
                1e-5f);
    EXPECT_FLOAT_EQ(grip->position, -0.03f);
    club->gripConfig = grip;
    EXPECT_NEAR(club->HeadLever(), before - 0.03f, 1e-6f);
}

// A left-handed rig mirrors the clubs across the hand: the same grip setting turns the head to
// the mirrored side.
TEST_F(ClubGripTest, TheGripOffsetsMirrorWithTheHandedness) {
    auto* grip = selector->gameObject().GetComponent<ClubGripConfig>();
    // At 2 m the head is well clear of the floor, so there is nothing for the guard to pull.
    hand->SetPosition(Vector3(0.0f, 2.0f, 0.0f));
    Vector3 head[2];
    for (int left = 0; left < 2; ++left) {
        // A scale of -1 along x makes the hand left-handed; the grip setting passed below stays
        // the same.
        hand->SetLocalScale(Vector3(left ? -1.0f : 1.0f, 1.0f, 1.0f));
        grip->SetGrip(-0.03f, -38.0f, 12.0f, false);
        head[left] = club->clubEnd->position() - hand->position();
    }
    // The head must be off to the side at all, or the mirrored comparison would hold for two
    // zeros.
    EXPECT_GT(std::fabs(head[0].x), 0.05f);
    EXPECT_NEAR(head[1].x, -head[0].x, 1e-4f);
    EXPECT_NEAR(head[1].y, head[0].y, 1e-4f);
    EXPECT_NEAR(head[1].z, head[0].z, 1e-4f);
}

// The floor guard of a list of probe points.
TEST_F(ClubGripTest, TheDetailedGuardTakesTheDeepestOfItsPoints) {
    hand->SetPosition(Vector3(0.0f, 0.9f, 0.0f));
    engine::Transform& carrier = engine::SceneObject::Create("Carrier", *hand).transform();
    auto& detailed = carrier.gameObject().AddComponent<ClubOffsetDetailed>();
    // A mask has one bit per layer, so the layer number is shifted into its place.
    detailed.floorLayerMask = 1 << Scenes::CourseLayers::kTerrain;
    detailed.clubLength = 0.95f;
    for (float z : {0.95f, 1.0f}) {
        engine::SceneObject& point = engine::SceneObject::Create("Limit", carrier);
        point.transform().SetLocalPosition(Vector3(0.0f, 0.0f, z));
        detailed.limits.emplace_back(&point.transform());
    }
    Step(1);
    // The points start clubLength back along the shaft, so they probe down to 0.95 and 1.0 m.
    EXPECT_NEAR(carrier.localPosition().z, -0.1f, 1e-4f);
}

}  // namespace
