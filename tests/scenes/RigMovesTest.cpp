/*
 * Plays the game through scripted controller input to check how the player's rig teleports,
 * changes hands and disarms the club. Input is queued at times counted from the current engine
 * time and takes effect only as frames are stepped, so a test queues its events first and then
 * steps past them or waits for a state. The stroke helpers build on each other: one waits for a
 * ball that can be set, sets it and hands over to the other, which swings and waits for the round
 * to count a stop. The hand tests reuse these helpers and add raw button presses, focus changes
 * and a panel in the pointer's way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/PlayerManager.h"
#include "course/CourseDB.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/xr/ScriptedRuntime.h"
#include "platform/VRButton.h"
#include "platform/VRRigs.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "scenes/CourseLayers.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ControllerResponse.h"
#include "shot/ControllerSelector.h"
#include "shot/LaunchMath.h"
#include "shot/LeftHanded.h"
#include "shot/PlayerSetter.h"
#include "shot/PlayerTeleport.h"
#include "shot/ServeZone.h"
#include "shot/TeleportHalo.h"
#include "tests/support/GameProgram.h"

namespace {

using namespace Tarsel;
using engine::Quaternion;
using engine::Vector3;

// The player moved over the course in the game's own scenes: placed at the ball by the hand he
// plays with, walking to his ball with the teleport pointer, playing on from where it lies.
class RigMoves : public golftest::GameProgram {
protected:
    PlayerSetter& rig() { return *gm().playerSetter; }

    // Sets the ball with the club hand's trigger and swings; true once the round hears the stop.
    bool SetAndSwing(float mph, float attack) {
        // The trigger sets a ball only while one is waiting, and the swing needs the club in hand,
        // so both are awaited first. Time limits are given in seconds and divided by the frame
        // length to get a number of steps.
        if (!RunUntil([&] { return ball().IsWait() && club().gameObject().activeInHierarchy(); },
                      static_cast<int>(10.0f / kFrame), kFrame)) {
            return false;
        }
        PullTrigger(0.1);
        // No stroke has been made yet, so stopped here means that the ball just set has come to
        // lie still.
        if (!RunUntil([&] { return ball().IsStopped(); }, static_cast<int>(5.0f / kFrame),
                      kFrame)) {
            return false;
        }
        return SwingFromHere(mph, attack);
    }

    // The ball already lies stopped when the swing begins, so its state cannot tell when the
    // stroke is over. A rise in the count of stops can, and the wait allows 90 seconds for flight
    // and roll. The ball has to be set before this is called.
    bool SwingFromHere(float mph, float attack) {
        SwingAt(1.2, mph, attack);
        const int before = stops();
        return RunUntil([&] { return stops() > before; }, static_cast<int>(90.0f / kFrame), kFrame);
    }
};

TEST_F(RigMoves, TheTeleportStepsBeforeTheTriggersMainActionInEveryFrame) {
    ASSERT_TRUE(Boot());
    const auto* teleport = engine::FindObjectOfType<PlayerTeleport>(true);
    const auto* response = engine::FindObjectOfType<ControllerResponse>(true);
    ASSERT_NE(teleport, nullptr);
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(gm().playerTeleport.get(), teleport) << "the round's reference to the rig's";
    // The lower order steps first. A release that ends a teleport is thus handled before the main
    // action could use the same release to set the ball.
    EXPECT_LT(teleport->executionOrder(), response->executionOrder());
}

// The teleport target's rings and base each have a material of their own, coloured by the halo.
TEST_F(RigMoves, TheTeleportHaloColoursAMaterialOfItsOwnOnEachRing) {
    ASSERT_TRUE(Boot());
    const TeleportHalo* halo = engine::FindObjectOfType<TeleportHalo>(true);
    ASSERT_NE(halo, nullptr);
    ASSERT_TRUE(halo->baseHalo);
    // Materials are compared by address. Each ring is checked against the rings before it, and the
    // base against the whole list at the end, so any sharing between two of them is found.
    std::vector<const engine::Material*> seen;
    for (const auto& ring : halo->circles) {
        ASSERT_TRUE(ring);
        auto* renderer = ring->gameObject().GetComponent<engine::Renderer>();
        ASSERT_NE(renderer, nullptr) << ring->gameObject().name();
        // The checked access throws when a renderer has no material, which fails the test instead
        // of reading past the end.
        const engine::Material* material = renderer->materials().at(0).get();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), material), 0) << "shared by two rings";
        seen.push_back(material);
        EXPECT_GT(material->GetColor(TeleportHalo::kColorProperty).a, 0.0f);
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), halo->baseHalo->materials().at(0).get()), 0);
}

TEST_F(RigMoves, ALeftHandedPlayerSwingsTeleportsToHisStoppedBallAndPlaysOnFromThere) {
    ASSERT_TRUE(Boot());
    LeftHanded* hand = LeftHanded::instance();
    ASSERT_NE(hand, nullptr);
    hand->SetLeftHanded(true, false);
    EXPECT_TRUE(PlayerManager::instance()->GetPlayerData().LeftHanded);
    EXPECT_FLOAT_EQ(hand->club->localScale().x, -1.0f) << "the club is mirrored";
    ASSERT_NE(VRRigs::instance(), nullptr);
    EXPECT_EQ(hand->transform().parent(), VRRigs::instance()->GetLeftControllerAnchor())
        << "the club goes to the left hand";

    ASSERT_TRUE(Play(PracticeOnForest()));
    // Read before the stroke, as the fixed point at the tee from which the later distances are
    // measured.
    const Vector3 zone = gm().serveZone->transform().position();
    ASSERT_TRUE(SetAndSwing(113.0f, -1.3f));
    ASSERT_TRUE(ball().IsStopped());
    const Vector3 rest = ball().transform().position();
    ASSERT_GT(LaunchMath::Flat(rest - zone).magnitude(), 100.0f) << "a drive";
    // The stance the player hit from.
    const Vector3 hitBall = ball().GetHitPosition();
    // Copied as values, so the later checks still compare with the stance at the tee after the rig
    // has moved on.
    const Vector3 stance = rig().hitPlayerPosition;
    const Vector3 stanceForward = rig().hitPlayerForward;

    // Pointing at the ball from the tee snaps the pointer to it, which the halo shows in grey;
    // the release takes the player there and must not also set the ball in that frame.
    const TeleportHalo* halo = engine::FindObjectOfType<TeleportHalo>(true);
    ASSERT_NE(halo, nullptr);
    // The colour is looked at on each step of the wait and the result kept, because the halo may
    // be hidden again by the time the player has arrived.
    bool greyWhileSnapped = false;
    PointAndRelease(rest, 0.3);
    ASSERT_TRUE(RunUntil(
        [&] {
            if (halo->gameObject().activeInHierarchy() && halo->highLight && halo->baseMaterial) {
                greyWhileSnapped = halo->baseMaterial->GetColor(TeleportHalo::kColorProperty) ==
                                   TeleportHalo::kHighLightColor;
            }
            // The player is put beside the ball at his stance distance, not on top of it, so
            // arrival is a range and not an exact match.
            return LaunchMath::Flat(rig().transform().position() - rest).magnitude() < 2.0f;
        },
        static_cast<int>(5.0f / kFrame), kFrame));
    EXPECT_TRUE(greyWhileSnapped);
    // Two more frames take the test past the one with the release, so a ball set by mistake would
    // show in the checks below.
    Step(2, kFrame);
    EXPECT_TRUE(ball().IsStopped()) << "the ball still lies where it stopped";
    EXPECT_LT((ball().transform().position() - rest).magnitude(), 1e-3f);
    // He stands to the ball as he stood at the tee, turned with the hole's bearing.
    const Vector3 hole = gm().GetHoleOrTargetPoint()->transform().position();
    // The signed angle about the vertical between the line from hole to ball at the tee and the
    // same line at the resting place. If that line has turned by 30 degrees, the stance direction
    // turned by 30 degrees is expected as well.
    const float turn = Vector3::SignedAngle(LaunchMath::Flat(hitBall - hole),
                                            LaunchMath::Flat(rest - hole), Vector3::up());
    const Vector3 expectedForward = Quaternion::Euler(0, turn, 0) * stanceForward;
    // For unit vectors a dot product above 0.9999 means that they differ by less than about 0.8
    // degrees.
    EXPECT_GT(Vector3::Dot(rig().transform().forward(), expectedForward), 0.9999f);
    // The direction alone would not show a player set down too near or too far, so his distance
    // from the ball is compared with the one at the tee.
    EXPECT_NEAR(LaunchMath::Flat(rig().transform().position() - rest).magnitude(),
                LaunchMath::Flat(stance - hitBall).magnitude(), 1e-2f);

    // The next stroke is played from there.
    ASSERT_TRUE(SwingFromHere(60.0f, -3.0f));
    EXPECT_TRUE(ball().HitPositionIsValid());
    EXPECT_LT((ball().GetHitPosition() - rest).magnitude(), 1e-3f) << "struck where it lay";
    EXPECT_GT(LaunchMath::Flat(ball().transform().position() - rest).magnitude(), 10.0f);
    // A slower stroke played again from the tee would end well short of the drive. One played on
    // from the resting place ends about as far out or farther, with 5 units allowed for its
    // direction.
    EXPECT_GT(LaunchMath::Flat(ball().transform().position() - zone).magnitude(),
              LaunchMath::Flat(rest - zone).magnitude() - 5.0f)
        << "not played from the tee again";
}

class HandSwitch : public RigMoves {
protected:
    // Queues one press and one release of the same buttons; both times are seconds from now.
    // Called at engine time 12 with 0.1 and 0.5, it presses at 12.1 and releases at 12.5. Nothing
    // happens until the caller steps, and buttons combined in one mask go down in the same
    // instant.
    void Hold(std::uint32_t buttons, double at, double release) {
        for (auto kind :
             {engine::xr::TimelineStep::Kind::Press, engine::xr::TimelineStep::Kind::Release}) {
            engine::xr::TimelineStep step;
            step.kind = kind;
            step.at = engine::Time::timeAsDouble() +
                      (kind == engine::xr::TimelineStep::Kind::Press ? at : release);
            step.buttons = buttons;
            runtime().Add(step);
        }
    }
};

TEST_F(HandSwitch, TheOtherHandsTriggerAloneSwitchesHandsOnceBothTriggersNever) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Play(PracticeOnForest()));
    // The view uncovers and the hands are there.
    ASSERT_TRUE(RunUntil([&] { return club().gameObject().activeInHierarchy(); },
                         static_cast<int>(10.0f / kFrame), kFrame));
    LeftHanded& hand = *LeftHanded::instance();
    ASSERT_FALSE(LeftHanded::IsLeftHanded());
    // The primary trigger is the left hand's and the secondary the right hand's, whichever of them
    // holds the club.
    const auto left = static_cast<std::uint32_t>(VRButton::PrimaryIndexTrigger);
    const auto right = static_cast<std::uint32_t>(VRButton::SecondaryIndexTrigger);

    Hold(left | right, 0.1, 0.5);
    Step(60, kFrame);
    EXPECT_FALSE(LeftHanded::IsLeftHanded()) << "both triggers: no switch";

    // Left is the other hand only while the player is right-handed. After the switch the same
    // trigger belongs to the club hand, so keeping it pressed must not count as a new request.
    Hold(left, 0.1, 1.0);
    Step(90, kFrame);
    EXPECT_TRUE(LeftHanded::IsLeftHanded());
    EXPECT_FLOAT_EQ(hand.club->localScale().x, -1.0f);
    EXPECT_EQ(hand.transform().parent(), VRRigs::instance()->GetLeftControllerAnchor());
    EXPECT_TRUE(hand.lastLeftHanded) << "held on, the trigger does not switch back";

    // The right hand is now the one without the club, so its trigger alone switches back and the
    // club loses its mirroring.
    Hold(right, 0.1, 0.5);
    Step(60, kFrame);
    EXPECT_FALSE(LeftHanded::IsLeftHanded());
    EXPECT_FLOAT_EQ(hand.club->localScale().x, 1.0f);
    EXPECT_EQ(hand.transform().parent(), VRRigs::instance()->GetRightControllerAnchor());
}

TEST_F(HandSwitch, AMoveOfTheRigDisarmsTheClubForASecond) {
    ASSERT_TRUE(Boot());
    PlayerSetter& rig = *gm().playerSetter;
    Club& held = club();
    // Armed by hand first, so the false read after the call can only come from the move.
    held.enableHit = true;
    rig.OnPositionUpdate();
    EXPECT_FALSE(held.enableHit);
    // The two waits enclose the second: after 0.9 s the club has to be still disarmed, and after
    // 1.1 s in all it has to be armed again.
    Step(static_cast<int>(0.9f / kFrame), kFrame);
    EXPECT_FALSE(held.enableHit) << "still disarmed before the second is up";
    Step(static_cast<int>(0.2f / kFrame), kFrame);
    EXPECT_TRUE(held.enableHit) << "re-armed a second after the move";
}

TEST_F(HandSwitch, BackFromAFocusLossTheBallInPlayTakesTheMainAction) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Play(PracticeOnForest()));
    ASSERT_TRUE(SetAndSwing(60.0f, -3.0f));
    const Vector3 rest = ball().transform().position();
    // The focus goes at 0.1 s and returns at 0.4 s. Both events are queued before any frame is
    // stepped, so the loss and the return fall within one run.
    for (bool focus : {false, true}) {
        engine::xr::TimelineStep step;
        step.kind = engine::xr::TimelineStep::Kind::Focus;
        step.at = engine::Time::timeAsDouble() + (focus ? 0.4 : 0.1);
        step.focus = focus;
        runtime().Add(step);
    }
    Step(60, kFrame);
    // In practice the main action sends the stopped ball back; the player's next pull sets a new
    // one on the marker at his feet, at the tee he has not left.
    EXPECT_TRUE(ball().IsWait());
    PullTrigger(0.1);
    ASSERT_TRUE(
        RunUntil([&] { return ball().IsPlaced(); }, static_cast<int>(2.0f / kFrame), kFrame));
    // The distance from the old resting place tells the newly set ball from the stopped one, which
    // would still lie there.
    EXPECT_GT((ball().transform().position() - rest).magnitude(), 1.0f);
}

TEST_F(HandSwitch, ATriggerReleaseOverAPanelGoesToThePanelNotToTheBall) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Play(PracticeOnForest()));
    ASSERT_TRUE(RunUntil([&] { return ball().IsWait() && club().gameObject().activeInHierarchy(); },
                         static_cast<int>(10.0f / kFrame), kFrame));
    // The club hand is lowered at 0.15 s and the trigger pulled at 0.3 s; the panel comes in
    // front of the lowered pointer in between.
    PullTrigger(0.3);
    // Stopping at 0.2 s leaves the hand lowered and the pull still to come. The panel's place is
    // computed from this pose, so an earlier stop would put it off the pointer's line.
    Step(static_cast<int>(0.2f / kFrame), kFrame);
    engine::Transform& hand = gm().controller->transform();
    engine::SceneObject& panel = engine::SceneObject::Create("Panel");
    // The panel carries no menu component, so its collider on the UI layer has to be enough to
    // take the release.
    panel.SetLayer(Scenes::CourseLayers::kUI);
    panel.transform().SetPosition(hand.position() + hand.forward() * 0.3f);
    panel.transform().SetRotation(hand.rotation());
    // The box is thin along the pointer and one unit wide and high across it, so the pointer meets
    // its broad face 0.3 ahead of the hand.
    panel.AddComponent<engine::BoxCollider>().SetSize(Vector3(1.0f, 1.0f, 0.05f));
    Step(static_cast<int>(0.5f / kFrame), kFrame);
    EXPECT_TRUE(ball().IsWait()) << "the panel took the release";

    engine::Destroy(panel);
    // Gives the destroyed panel time to leave the scene, so that the next release does not meet it
    // again.
    Step(2, kFrame);
    PullTrigger(0.1);
    EXPECT_TRUE(RunUntil([&] { return !ball().IsWait(); }, static_cast<int>(2.0f / kFrame), kFrame))
        << "off the panel the release sets the ball";
}

}  // namespace
