/*
 * Checks the step from a club's delivery to a launched ball: ball speed, launch angle, spin and
 * starting direction. Most cases call TestShotByClubParams with a path, a face angle, an attack
 * angle, a loft and a head speed, then read the results from the club's fields and from the rig's
 * body and spin. Angles are in degrees, speeds in metres per second and spins in radians per
 * second, so tour figures are converted before they are compared. A case that shoots more than
 * once rests the ball again before the next shot, since a launched ball is no longer at rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "account/Item.h"
#include "account/PlayerData.h"
#include "account/PlayerInventory.h"
#include "account/PlayerManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "kits/ShotRig.h"
#include "shot/BallSpinV2.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ClubModelTable.h"
#include "shot/ClubTourAverages.h"
#include "shot/LaunchMath.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

class ClubLaunchTest : public testing_support::WorldTest {
protected:
    // Switches the club to another row of the model table and restores the starting state. The hit
    // time goes far into the past so that the one-second gap between hits never comes into play.
    void Use(ClubId id) {
        ClubModelTable::ApplyTo(club(), id);
        rig->RestBallAt(Vector3(0.0f, 0.02135f, 0.0f));
        club().lastHitTime = -100.0f;
    }
    Club& club() { return *rig->club; }

    // Built after the base class and destroyed before it, so the rig lives wholly within the
    // fixture's base.
    std::unique_ptr<golftest::ShotRig> rig = std::make_unique<golftest::ShotRig>();
};

// The calibration: a tour-average delivery of each club (straight, square face, the loft the
// club is delivered with) gives the tour-average launch.
TEST_F(ClubLaunchTest, TourDeliveriesGiveTourLaunches) {
    for (const ClubTourAverage& row : kClubTourAverages) {
        Use(row.club);
        // The shaft's tilt at impact adds the attack angle to the loft: a 30 degree club with an
        // attack of -4 arrives with 26. The spin loft, which is loft less attack, is then the
        // club's own angle again.
        const float loft = club().angle + row.attackDeg;
        club().TestShotByClubParams(Vector3::forward(), 0.0f, row.attackDeg, loft,
                                    row.clubMph * LaunchMath::kMphToMs);
        const float ballMph = club().ballSpeed * LaunchMath::kMsToMph;
        const float rpm = club().totalSpin * LaunchMath::kRadPerSecToRpm;
        // Speed and spin are allowed a share of the tour figure, because they differ widely
        // between clubs; the launch angle gets a fixed degree.
        EXPECT_NEAR(ballMph, row.ballMph, row.ballMph * 0.03f) << row.name;
        EXPECT_NEAR(club().launchAngle, row.launchDeg, 1.0f) << row.name;
        EXPECT_NEAR(rpm, row.spinRpm, row.spinRpm * 0.10f) << row.name;
        // The ball leaves with that launch.
        const Vector3 v = rig->body->velocity();
        EXPECT_NEAR(v.magnitude(), club().ballSpeed, 1e-3f) << row.name;
        EXPECT_NEAR(std::asin(v.y / v.magnitude()) * 57.29578f, row.launchDeg, 1.0f) << row.name;
        EXPECT_FLOAT_EQ(rig->spin->spinRate, club().totalSpin) << row.name;
    }
}

TEST_F(ClubLaunchTest, AStraightStrikeWithTheDefaultClub) {
    // Only read for its initial values. Copying them over the rig's club keeps the exact numbers
    // below independent of the calibration table.
    Club defaults;
    club().COR = defaults.COR;
    club().headMass = defaults.headMass;
    club().launchAngleVCoef = defaults.launchAngleVCoef;
    club().spinFactorV1 = defaults.spinFactorV1;
    club().maxClubHeadSpeed = defaults.maxClubHeadSpeed;
    club().TestShotByClubParams(Vector3::forward(), 0.0f, 0.0f, 20.0f, 40.0f);
    EXPECT_NEAR(club().spinLoft, 20.0f, 1e-3f);
    EXPECT_NEAR(club().ballSpeed, 56.19f, 0.01f);
    // Ball speed over head speed: 56.19 / 40 = 1.4047.
    EXPECT_NEAR(club().smashFactor, 1.4047f, 1e-3f);
    // For a ball flying along +z, pure backspin turns about -x. With no tilt there is no side
    // spin, so the back spin equals the total.
    EXPECT_NEAR(club().spinAxis.x, -1.0f, 1e-5f);
    EXPECT_NEAR(club().spinAxisDeg, 0.0f, 1e-3f);
    EXPECT_NEAR(club().totalSpin, 420.5f, 0.1f);
    EXPECT_NEAR(club().backSpin, club().totalSpin, 1e-3f);
    // 0.655 of the 20 degree loft, with a level attack.
    EXPECT_NEAR(club().launchAngle, 13.1f, 0.01f);
}

TEST_F(ClubLaunchTest, AFaceTurnedLeftOfThePathStartsTheBallLeftWithTheAxisTiltedDown) {
    // A positive face angle turns the face to the left of the path.
    club().TestShotByClubParams(Vector3::forward(), 6.0f, 0.0f, 12.0f, 45.0f);
    // The aim help pulls the face towards the path before the ball takes 85 % of it.
    const float start = Vector3::SignedAngle(
        Vector3::forward(), LaunchMath::Flat(club().launchDirection), Vector3::up());
    EXPECT_LT(start, 0.0f);
    // 85 % of 6 degrees is 5.1, which would be the start without help; the help must leave the
    // ball between that and the path.
    EXPECT_GT(start, -6.0f * 0.85f);
    // An axis tipped below the horizontal curves the ball left, the same side as the face.
    // Positive tilt and positive side spin stand for that side here.
    EXPECT_LT(club().spinAxis.y, 0.0f);
    EXPECT_GT(club().spinAxisDeg, 0.0f);
    EXPECT_GT(club().sideSpin, 0.0f);
    club().lastHitTime = -100.0f;
    rig->RestBallAt(Vector3(0.0f, 0.02135f, 0.0f));
    // The mirrored face must flip both the start and the side spin.
    club().TestShotByClubParams(Vector3::forward(), -6.0f, 0.0f, 12.0f, 45.0f);
    EXPECT_GT(club().launchDirection.x, 0.0f);
    EXPECT_LT(club().sideSpin, 0.0f);
}

TEST_F(ClubLaunchTest, AFaceAgainstThePathIsTakenReversedWithoutHelp) {
    club().clubPath = Vector3::forward();
    // Straight back turned by 10 degrees points 190 degrees from the path, so its opposite lies 10
    // degrees to the right.
    club().clubFaceSideDir = LaunchMath::TurnAboutUp(Vector3::back(), 10.0f);
    club().dynamicLoft = 12.0f;
    club().clubHeadSpeed = 40.0f;
    club().attackAngle = 0.0f;
    club().CalculateShotData();
    // Reversed the face is 10 degrees right of the path; without help the launch takes 85 %.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), LaunchMath::Flat(club().launchDirection),
                                     Vector3::up()),
                8.5f, 0.01f);
}

TEST_F(ClubLaunchTest, TheLaunchNeverStartsBelowTwoDegrees) {
    club().TestShotByClubParams(Vector3::forward(), 0.0f, -8.0f, 2.0f, 30.0f);
    // The club's record keeps the calculated angle; the two degree floor shows only in the
    // velocity given to the ball.
    EXPECT_LT(club().launchAngle, 2.0f);
    const Vector3 v = rig->body->velocity();
    EXPECT_NEAR(std::asin(v.y / v.magnitude()) * 57.29578f, 2.0f, 1e-3f);
}

TEST_F(ClubLaunchTest, NoHeadSpeedGivesNoSmashAndNoSpin) {
    club().TestShotByClubParams(Vector3::forward(), 0.0f, 0.0f, 12.0f, 0.0f);
    // Smash is a ratio to head speed, so zero speed would be 0 / 0. An exact comparison also fails
    // on a NaN.
    EXPECT_EQ(club().smashFactor, 0.0f);
    EXPECT_EQ(club().totalSpin, 0.0f);
    EXPECT_EQ(rig->body->velocity(), Vector3::zero());
}

TEST_F(ClubLaunchTest, ALaunchThatWouldGoBackwardsOrIsNoNumberIsRefusedAndLogged) {
    struct Case {
        const char* name;
        float attack, loft, speed;
    };
    // A spin loft above 128.6 degrees turns the ball speed negative (a path 45 degrees down under
    // a face looking straight up: 135 degrees); an infinite head speed gives no number at all.
    for (const Case c : {Case{"backwards", -45.0f, 90.0f, 40.0f},
                         {"not a number", 0.0f, 12.0f, std::numeric_limits<float>::infinity()}}) {
        rig->RestBallAt(Vector3(0.0f, 0.02135f, 0.0f));
        // Cleared for each case, or the first refusal's message would satisfy the second.
        log().Clear();
        const int hits = rig->logic->hits;
        club().lastHitTime = -100.0f;
        club().TestShotByClubParams(Vector3::forward(), 0.0f, c.attack, c.loft, c.speed);
        EXPECT_TRUE(log().Contains("Shot refused")) << c.name;
        EXPECT_EQ(rig->body->velocity(), Vector3::zero()) << c.name;
        EXPECT_EQ(rig->logic->hits, hits) << c.name;
        EXPECT_TRUE(rig->ball->IsStopped()) << c.name;
        EXPECT_EQ(club().lastHitTime, -100.0f) << c.name;
    }
}

TEST_F(ClubLaunchTest, APutterSlidesTheBallAlongItsFace) {
    Use(ClubId::Putt);
    club().TestShotByClubParams(Vector3::forward(), 0.0f, 0.0f, club().angle, 2.0f);
    EXPECT_TRUE(rig->spin->sliding);
    EXPECT_EQ(rig->spin->iterations, 0);
    // 1.965 degrees: the launch factor 0.655 on a 3 degree loft.
    EXPECT_NEAR(club().launchAngle, 0.655f * 3.0f, 1e-3f);
}

TEST_F(ClubLaunchTest, TestShotByBallParamsLaunchesAlongMinusX) {
    club().TestShotByBallParams(12.0f, 60.0f, 300.0f, 30.0f);
    const Vector3 v = rig->body->velocity();
    EXPECT_NEAR(v.magnitude(), 60.0f, 1e-3f);
    EXPECT_LT(v.x, 0.0f);
    EXPECT_NEAR(std::asin(v.y / 60.0f) * 57.29578f, 12.0f, 1e-3f);
    // The 30 degree tilt splits the spin of 300 into 300 cos 30 = 259.8 of back spin and 300 sin
    // 30 = 150 of side spin.
    EXPECT_NEAR(club().backSpin, 300.0f * std::cos(30.0f * 0.01745329f), 1e-3f);
    EXPECT_NEAR(club().sideSpin, 150.0f, 1e-3f);
    // For flight along -x the untilted backspin axis is -z, so the tilt is measured from there.
    EXPECT_NEAR(Vector3::Angle(club().spinAxis, Vector3::back()), 30.0f, 1e-3f);
    EXPECT_GT(club().spinAxis.y, 0.0f);
}

TEST_F(ClubLaunchTest, AnArcadeBallIsLaunchedByTheArcadeModelNotTheAerodynamicOne) {
    rig->ball->SetPhysicsVersion(0);
    club().lastHitTime = -100.0f;
    club().debugVel = 0.5f;
    club().TestShotByClubParams(Vector3::forward(), 0.0f, 0.0f, 12.0f, 40.0f);
    // No aerodynamic spin: the arcade launch flew it, with the arcade air drag.
    EXPECT_EQ(rig->spin->spinRate, 0.0f);
    EXPECT_GT(rig->body->velocity().magnitude(), 1.0f);
    EXPECT_FLOAT_EQ(rig->body->drag(), 0.05f);
    EXPECT_EQ(rig->logic->hits, 1);
}

TEST_F(ClubLaunchTest, EveryClubHasCalibratedValues) {
    for (const ClubModelTable::Model& m : ClubModelTable::Models()) {
        EXPECT_GT(m.angle, 0.0f) << engine::EnumName(m.id);
        EXPECT_GT(m.COR, 0.5f) << engine::EnumName(m.id);
        EXPECT_LT(m.COR, 0.9f) << engine::EnumName(m.id);
        EXPECT_GT(m.launchAngleVCoef, 0.5f) << engine::EnumName(m.id);
        EXPECT_LT(m.launchAngleVCoef, 1.0f) << engine::EnumName(m.id);
        // Putt mode must be set for the putter and for no other club.
        EXPECT_EQ(m.puttMode, m.id == ClubId::Putt);
    }
    // Lofts must rise strictly in table order; the last entry is left out of the comparison.
    for (int i = 1; i < kClubIdCount - 1; ++i) {
        EXPECT_GT(ClubModelTable::Models()[i].angle, ClubModelTable::Models()[i - 1].angle) << i;
    }
}

}  // namespace

namespace {

// The impact sound: the Veltro woods' own when the player's equipped wood is one and the club
// has that sound, else the club's usual one.
TEST_F(ClubLaunchTest, AnEquippedVeltroWoodGivesEveryShotItsOwnSound) {
    struct Case {
        const char* name;
        const char* woodSet;
        const char* veltroClip;
        const char* heard;
    };
    PlayerData& player = Create("Players").AddComponent<PlayerManager>().GetPlayerData();
    for (const Case c : {Case{"veltro", "Veltro", "veltro", "veltro"},
                         {"veltro without its sound", "Veltro", "", "normal"},
                         {"another set", "Quorvel", "veltro", "normal"},
                         {"no wood", nullptr, "veltro", "normal"}}) {
        // A fresh inventory drops the previous case's wood and makes the 0 equipped below the
        // position of the one item added.
        player.Inventory = PlayerInventory{};
        if (c.woodSet != nullptr) {
            player.Inventory.items.push_back(Item("Wood", "Drive", c.woodSet, "model"));
            player.Inventory.equipped.push_back(0);
        }
        // An iron, to show that the equipped wood decides the sound even when another club is
        // swung.
        Use(ClubId::Iron7);
        club().normalShotClip = "normal";
        club().veltroShotClip = c.veltroClip;
        // Emptied so that a clip left by the previous case cannot pass for this one's.
        club().audioClip.clear();
        club().TestShotByClubParams(Vector3::forward(), 0.0f, -4.0f, 30.0f, 40.0f);
        EXPECT_EQ(club().audioClip, c.heard) << c.name;
    }
}

}  // namespace
