#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "kits/ShotRig.h"
#include "shot/BallSpinV2.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ClubModelTable.h"
#include "shot/ClubSwingScript.h"
#include "shot/ClubTourAverages.h"
#include "shot/LaunchMath.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

constexpr float kRadius = 0.02135f;

struct Outcome {
    bool rested = false;
    bool finite = true;
    float carry = -1.0f;
    float total = 0.0f;
    int stops = 0;
};

// A whole stroke in a world of its own whose physics steps at `hz`: a calibrated club's tour
// delivery on a flat fairway (or a putt on a flat green), flown, bounced and rolled to rest.
Outcome Play(float hz, ClubId id, bool putt) {
    auto world = std::make_unique<engine::World>();
    const engine::World::Scope scope = world->Enter();
    world->scenes().Create("Range");
    const float step = 1.0f / hz;
    engine::Time::SetFixedDeltaTime(step);
    golftest::ShotRig rig(id, false);
    rig.kit.Ground(putt ? "green" : "rough1", Vector3(0.0f, 0.0f, 250.0f), 800.0f);
    const Vector3 start(0.0f, kRadius, 0.0f);
    rig.RestBallAt(start);
    world->RunFrames(3, step);
    rig.club->lastHitTime = -100.0f;
    if (putt) {
        rig.ball->SaveHitPosition();
        rig.ball->OnClubHit();
        rig.body->SetVelocity(Vector3(0.0f, 0.0f, 3.0f));
        rig.spin->spinRate = 0.0f;
        rig.spin->sliding = false;
    } else {
        const ClubTourAverage* row = nullptr;
        for (const ClubTourAverage& r : kClubTourAverages) {
            if (r.club == id) {
                row = &r;
            }
        }
        rig.club->TestShotByClubParams(Vector3::forward(), 0.0f, row->attackDeg,
                                       rig.club->angle + row->attackDeg,
                                       row->clubMph * LaunchMath::kMphToMs);
    }
    Outcome out;
    bool airborne = putt;
    out.rested = world->RunUntil(
        [&] {
            const Vector3 p = rig.body->position();
            out.finite = out.finite && std::isfinite(p.x) && std::isfinite(p.y) &&
                         std::isfinite(p.z) && std::isfinite(rig.spin->spinRate);
            airborne = airborne || p.y > start.y + 0.05f;
            if (!putt && airborne && out.carry < 0.0f && rig.ball->IsTouchingGround()) {
                out.carry = LaunchMath::Flat(p - start).magnitude();
            }
            return !rig.ball->IsHit();
        },
        static_cast<int>(120.0f * hz), step);
    out.total = LaunchMath::Flat(rig.body->position() - start).magnitude();
    world->RunFrames(static_cast<int>(1.5f * hz), step);
    out.stops = rig.logic->stops;
    return out;
}

// The headset's physics may step faster than the 50 Hz the clubs were calibrated at: the same
// delivery carries, rolls and rests alike at every rate, with finite numbers throughout.
TEST(FixedRateTest, AStrokeFliesAndRestsAlikeAtEveryPhysicsRate) {
    for (const ClubId id : {ClubId::Drive, ClubId::Iron7, ClubId::PitchWedge}) {
        const Outcome reference = Play(50.0f, id, false);
        ASSERT_TRUE(reference.rested);
        for (const float hz : {60.0f, 72.0f, 90.0f, 120.0f}) {
            SCOPED_TRACE(testing::Message() << engine::EnumName(id) << " at " << hz << " Hz");
            const Outcome o = Play(hz, id, false);
            EXPECT_TRUE(o.finite);
            ASSERT_TRUE(o.rested);
            EXPECT_NEAR(o.carry, reference.carry, reference.carry * 0.02f);
            EXPECT_NEAR(o.total, reference.total, reference.total * 0.05f);
            EXPECT_EQ(o.stops, 1);
        }
    }
}

// The roll's deceleration is a rate per second, taken a step at a time: a putt runs the same
// length at every rate.
TEST(FixedRateTest, APuttRollsTheSameLengthAtEveryPhysicsRate) {
    const float deceleration = 0.063f * 5.0f / 7.0f * 9.81f;
    for (const float hz : {50.0f, 60.0f, 72.0f, 90.0f, 120.0f}) {
        SCOPED_TRACE(testing::Message() << hz << " Hz");
        const Outcome o = Play(hz, ClubId::Putt, true);
        ASSERT_TRUE(o.rested);
        EXPECT_NEAR(o.total, 9.0f / (2.0f * deceleration), 0.05f);
        EXPECT_EQ(o.stops, 1);
    }
}

// The club's history is sampled once a physics step: a swing through the ball strikes it once
// and reads the same delivery and launch at every rate.
TEST(FixedRateTest, ASwungDriveLaunchesAlikeAtEveryPhysicsRate) {
    for (const float hz : {50.0f, 60.0f, 72.0f, 90.0f, 120.0f}) {
        SCOPED_TRACE(testing::Message() << hz << " Hz");
        auto world = std::make_unique<engine::World>();
        const engine::World::Scope scope = world->Enter();
        world->scenes().Create("Range");
        const float step = 1.0f / hz;
        engine::Time::SetFixedDeltaTime(step);
        golftest::ShotRig rig(ClubId::Drive, true);
        const ClubTourAverage& drive = kClubTourAverages[0];
        rig.swing->headSpeed = drive.clubMph * LaunchMath::kMphToMs;
        rig.swing->attackAngle = drive.attackDeg;
        rig.club->enableHit = false;
        rig.swing->Address();
        world->RunFrames(static_cast<int>(0.1f * hz), step);
        rig.club->enableHit = true;
        world->RunFrames(static_cast<int>(1.2f * hz), step);
        rig.swing->Swing();
        ASSERT_TRUE(world->RunUntil([&] { return rig.swing->finished(); }, 2000, step));
        EXPECT_EQ(rig.logic->hits, 1);
        ASSERT_TRUE(rig.ball->IsHit());
        const Club::LaunchRecord& launch = rig.club->lastLaunch;
        EXPECT_NEAR(launch.clubHeadSpeed * LaunchMath::kMsToMph, drive.clubMph, 0.5f);
        EXPECT_NEAR(launch.attackAngle, drive.attackDeg, 0.3f);
        EXPECT_NEAR(launch.ballSpeed * LaunchMath::kMsToMph, drive.ballMph, drive.ballMph * 0.03f);
        EXPECT_NEAR(launch.launchAngle, drive.launchDeg, 1.0f);
        EXPECT_NEAR(launch.totalSpin * LaunchMath::kRadPerSecToRpm, drive.spinRpm,
                    drive.spinRpm * 0.10f);
    }
}

}  // namespace
