// The club's aerodynamic launch: the numbers of the moment of contact (head speed, path, attack,
// loft, face) and the ball's velocity and spin that follow from them.
#include "shot/Club.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "account/Item.h"
#include "account/PlayerManager.h"
#include "core/VectorUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "shot/BallRadiusAndMass.h"
#include "shot/BallSpinV2.h"
#include "shot/BallState.h"
#include "shot/ClubSpeedBoost.h"
#include "shot/DebugSwing.h"
#include "shot/LaunchMath.h"
#include "shot/LeftHanded.h"
#include "shot/PhysicsManager.h"
#include "shot/ShotDetails.h"

namespace Tarsel {

using engine::Quaternion;
using engine::Vector3;

namespace {

float Now() {
    return engine::Time::time();
}

float Step() {
    return engine::Time::fixedDeltaTime();
}

}  // namespace

// The Veltro woods have an impact sound of their own.
bool Club::EquippedWoodIsVeltro() {
    const PlayerManager* players = PlayerManager::instance();
    if (players == nullptr) {
        return false;
    }
    const std::optional<Item> wood = players->GetPlayerData().GetEquippedClub(ClubType::Wood);
    return wood && wood->level2 == "Veltro";
}

// Follows the grip point through the present pose and two stored ones and averages the two step
// distances: 0.02 and 0.04 moved in steps of 0.02 s give 0.03 / 0.02 = 1.5.
float Club::CalculateControllerSpeed() const {
    const engine::Transform& self = transform();
    const Vector3 g0 = self.position() + HolderForward() * gripPosition;
    const Vector3 g1 = lastPosition + prevControllerForward * gripPosition;
    const Vector3 g2 = last2Position + prev2ControllerForward * gripPosition;
    return (Vector3::Distance(g0, g1) + Vector3::Distance(g1, g2)) * 0.5f / Step();
}

// The angle spans two steps, hence the 0.5; times the lever from grip to head it becomes an arc.
// 10 degrees on a lever of 0.8 in steps of 0.02 s give about 3.5.
float Club::CalculateRotationalSpeed() const {
    return Vector3::Angle(HolderForward(), prev2ControllerForward) * engine::Mathf::Deg2Rad *
           (length - gripPosition) * 0.5f / Step();
}

// Positive means rising: a direction 5 degrees below the horizon lies 85 degrees from down and
// gives -5.
float Club::GetVerticalAngle(const Vector3& d) const {
    if (debugAttackAngle != 0.0f) {
        return debugAttackAngle;
    }
    return Vector3::Angle(d, Vector3::down()) - 90.0f;
}

// Returns the face's full loft above the horizon, while CalculateForcedPitchV0 returns its
// difference from the club's angle.
float Club::CalculateDynamicLoft() const {
    if (debugForcedPitch != 0.0f) {
        return debugForcedPitch;
    }
    return std::clamp(90.0f - Vector3::Angle(GetFaceDir(), Vector3::up()), angle + minForcedPitch,
                      angle + maxForcedPitch);
}

int Club::SpeedHelpPercent() const {
    // The speed-help panel keeps a percentage per club; without one the measured speed counts.
    PhysicsManager* physics = PhysicsManager::instance();
    if (physics == nullptr || !physics->clubSpeedBoost) {
        return 100;
    }
    return physics->clubSpeedBoost->GetClubSpeedBoost(static_cast<int>(clubId));
}

float Club::GetClubSpeedHelp(float s) const {
    const ClubTuning& t = tuning();
    return LaunchMath::SpeedHelp(s, static_cast<float>(SpeedHelpPercent()), t.minRealSpeed,
                                 t.maxRealSpeed, maxClubHeadSpeed);
}

float Club::SpeedBeforeHelp(float headSpeed) const {
    const ClubTuning& t = tuning();
    return LaunchMath::SpeedBeforeHelp(headSpeed, static_cast<float>(SpeedHelpPercent()),
                                       t.minRealSpeed, t.maxRealSpeed, maxClubHeadSpeed);
}

// The factor 4 is 1 / 0.25, the distance behind the ball at which the ground is sampled. Ground
// 0.025 lower there gives atan(0.1), about 5.7 degrees, so positive is an uphill lie; a ray that
// meets no terrain gives 0. ballState must be set.
float Club::GetFloorInclination(const Vector3& path) const {
    const float radius = ballSpecs ? ballSpecs->radius : BallSpecs().radius;
    const Vector3 ball = ballState->transform().position();
    const Vector3 behind = ball - LaunchMath::Flat(path).normalized() * 0.25f;
    const float bottom = ball.y - radius;
    float ground = bottom;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(behind + Vector3::up() * 10.0f, Vector3::down(), hit,
                                 engine::Mathf::Infinity, terrainMask)) {
        ground = hit.point.y;
    }
    return std::atan((bottom - ground) * 4.0f) * engine::Mathf::Rad2Deg;
}

float Club::GetHitGroundFirstSpeedPenalty(float attack, float maxGood, float maxBad,
                                          float maxPenalty) const {
    const bool onTee = ballState && ballState->IsOnTee();
    return LaunchMath::GroundFirstPenalty(attack, maxGood, maxBad, maxPenalty, onTee);
}

// Drops the swing centre onto a segment one unit each way from the ball, so the distance stays
// within 1. The sign comes from the attack, not from the side on which the foot falls: 0.1 away
// gives 0.1 for an attack of -4 and -0.1 for +4.
float Club::GetSwingLowestPoint(const Vector3& path, const Vector3& center, float attack) const {
    const Vector3 ball = ballState->transform().position();
    const Vector3 f = LaunchMath::Flat(path).normalized();
    const Vector3 from = ball - f;
    const Vector3 to = ball + f;
    const Vector3 segment = to - from;
    const float lengthSq = segment.sqrMagnitude();
    const float t = lengthSq > 0.0f
                        ? std::clamp(Vector3::Dot(center - from, segment) / lengthSq, 0.0f, 1.0f)
                        : 0.0f;
    return Vector3::Distance(ball, from + segment * t) * engine::Mathf::Sign(-attack);
}

// t runs backwards in time: 0 is the present pose, 1 the stored last one, and a negative value has
// the fraction worked out here. clubHeadSpeed must already hold the measured speed; the help and
// the ground penalty change it in place, so a second call for one strike would apply them again.
void Club::CalculateShot(float t) {
    if (!ballState) {
        return;
    }
    const Vector3 ball = ballState->transform().position();
    const Vector3 endNow = ClubEndPosition();
    if (t < 0.0f) {
        const Vector3 segment = prevClubEndPos - endNow;
        const float lengthSq = segment.sqrMagnitude();
        if (lengthSq > 0.0f) {
            const float along =
                std::clamp(Vector3::Dot(ball - endNow, segment) / lengthSq, 0.0f, 1.0f);
            t = along;
        } else {
            t = 0.0f;
        }
    }
    // These are read before the rewind, because CalculateControllerSpeed uses the transform and
    // would measure too short a step from the contact pose.
    const float handSpeed = CalculateControllerSpeed();
    const float turnSpeed = CalculateRotationalSpeed();
    const SwingPlane plane = GetSwingPlane();
    const Vector3 handVelocity = GetControllerVelocity();

    // Back to the pose of the moment of contact.
    engine::Transform& self = transform();
    const Vector3 savedPosition = self.position();
    const Quaternion savedRotation = self.rotation();
    self.SetPositionAndRotation(
        savedPosition + (lastPosition - savedPosition) * std::clamp(t, 0.0f, 1.0f),
        Quaternion::Slerp(savedRotation, lastRotation, t));

    // The cross product fixes the line of travel but not its sense, which depends on the plane's
    // normal; the hand velocity settles it.
    Vector3 tangent =
        Vector3::Cross((self.position() - plane.center).normalized(), plane.normal).normalized();
    if (Vector3::Dot(tangent, handVelocity) < 0.0f) {
        tangent = -tangent;
    }
    const Vector3 turning = Vector3::Cross(self.forward(), plane.normal).normalized();
    const float sense = engine::Mathf::Sign(
        Vector3::SignedAngle(HolderForward(), prev2ControllerForward, plane.normal));
    const Vector3 path = tangent * handSpeed + turning * (sense * turnSpeed);

    DebugSwing::SetRealSpeed(clubHeadSpeed);
    clubHeadSpeed = GetClubSpeedHelp(clubHeadSpeed);
    clubPath = puttMode ? LaunchMath::Flat(GetClubFaceDir()).normalized() : path.normalized();
    const ClubTuning& tune = tuning();
    // Zero switches the bias off and avoids the division by it. Otherwise the turn grows with
    // speed: a bias of 2 degrees with a threshold of 40 turns the path 1 degree at 20.
    if (tune.speedForSideAngleBias != 0.0f) {
        float bias = tune.sideAngleBias;
        if (LeftHanded::IsLeftHanded()) {
            bias = -bias;
        }
        clubPath = LaunchMath::TurnAboutUp(
            clubPath, bias * std::min(1.0f, clubHeadSpeed / tune.speedForSideAngleBias));
    }
    attackAngle = std::clamp(GetVerticalAngle(clubPath), minAttackAngle, maxAttackAngle);
    // For 3 seconds after backSwingTime the stored backswing loft replaces the one read from the
    // contact pose, unless the player is aiming.
    const bool addressLoft = !isAiming && backSwingTime > 0.0f && Now() - backSwingTime <= 3.0f;
    dynamicLoft = addressLoft ? backSwingDynamicLoft : CalculateDynamicLoft();
    clubFaceSideDir = LaunchMath::Flat(GetClubFaceDir()).normalized();
    swingLowestPoint = GetSwingLowestPoint(clubPath, plane.center, attackAngle);
    // The slope moves the limits, so a strike up a bank is not judged as if on level ground. A
    // floor of 5.7 degrees gives limits of 5.7 and 15.7 in a bunker, 7.7 and 17.7 elsewhere.
    if (!puttMode) {
        const float floor = GetFloorInclination(clubPath);
        if (ballState->IsAtBunker()) {
            clubHeadSpeed *= GetHitGroundFirstSpeedPenalty(attackAngle, floor, floor + 10.0f, 0.8f);
        } else {
            clubHeadSpeed *=
                GetHitGroundFirstSpeedPenalty(attackAngle, floor + 2.0f, floor + 12.0f, 0.3f);
        }
    }
    // This reads the fields set above, so it comes last. The pose must be restored afterwards; an
    // early return added after the rewind would leave the club displaced.
    CalculateShotData();
    self.SetPositionAndRotation(savedPosition, savedRotation);
}

// Pulls the face towards the path, more so at speed. At half of maxClubHeadSpeed and an aimHelp of
// 0.5 the weight is 0.25, and a face 10 degrees off ends 8 degrees off. A face over 90 degrees off
// is turned round and gets no help.
Vector3 Club::GetSideDirHelp() const {
    const Vector3 p = LaunchMath::Flat(clubPath).normalized();
    if (Vector3::Dot(p, clubFaceSideDir) < 0.0f) {
        return -clubFaceSideDir;
    }
    return (clubFaceSideDir + p * (clubHeadSpeed / maxClubHeadSpeed * tuning().aimHelp))
        .normalized();
}

float Club::CalculateBallSpeed(float v, float loft) const {
    const float ballMass = ballSpecs ? ballSpecs->mass : BallSpecs().mass;
    return LaunchMath::BallSpeed(v, loft, ballMass, 0.2f * headMass / standardHeadMass, COR);
}

// Works from clubPath, clubFaceSideDir, attackAngle, dynamicLoft and clubHeadSpeed, which
// CalculateShot or TestShotByClubParams must set first.
void Club::CalculateShotData() {
    const ClubTuning& tune = tuning();
    const Vector3 p = LaunchMath::Flat(clubPath).normalized();
    const Vector3 face = GetSideDirHelp();
    const float faceAngle = Vector3::SignedAngle(p, face, Vector3::up());
    // At a sideSpinFact of 1 the lofted normal keeps the helped face direction; at 0 it lies over
    // the path, so face error adds no sideways tilt.
    const Vector3 lofted = LaunchMath::GetDirectionForAngle(
                               Vector3::Slerp(face, p, 1.0f - tune.sideSpinFact), dynamicLoft)
                               .normalized();
    spinLoft = Vector3::Angle(lofted, clubPath);
    ballSpeed = CalculateBallSpeed(clubHeadSpeed, spinLoft);
    // Rough is applied before smashFactor, which therefore drops with it, while the spin is taken
    // from head speed and stays unchanged.
    if (ballState && ballState->IsAtRough2()) {
        ballSpeed *= 0.93f;
    } else if (ballState && ballState->IsAtRough3()) {
        ballSpeed *= 0.85f;
    }
    smashFactor = clubHeadSpeed > 0.0f ? ballSpeed / clubHeadSpeed : 0.0f;
    spinAxis = Vector3::Cross(lofted, (lofted - clubPath).normalized()).normalized();
    // Zero is a level axis, which is pure backspin. A 10 degree tilt splits a total of 3000 into
    // about 2954 back and 521 side.
    spinAxisDeg = Vector3::Angle(spinAxis, Vector3::up()) - 90.0f;
    const float c = LaunchMath::SpinCoefficient(spinLoft);
    totalSpin = c * spinFactorV1 * clubHeadSpeed * tune.swingSpinFactor;
    backSpin = totalSpin * std::cos(spinAxisDeg * engine::Mathf::Deg2Rad);
    sideSpin = totalSpin * std::sin(spinAxisDeg * engine::Mathf::Deg2Rad);
    launchDirection = LaunchMath::TurnAboutUp(p, faceAngle * launchAngleHCoef);
    // With a launchAngleVCoef of 0.85, an attack of -4 and a loft of 30 give 24.9. The stored
    // angle is left as computed; the direction below is held at 2 degrees or more.
    launchAngle = attackAngle + (dynamicLoft - attackAngle) * launchAngleVCoef;
    launchDirection =
        LaunchMath::GetDirectionForAngle(launchDirection, std::max(2.0f, launchAngle)).normalized();
}

std::string Club::InvalidLaunchReason() const {
    const auto finite = [](const Vector3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    // Finiteness is tested first, because comparing NaN with zero is false and a NaN speed would
    // pass the next test.
    if (!std::isfinite(ballSpeed) || !finite(launchDirection)) {
        return "the launch velocity is not a number";
    }
    if (ballSpeed < 0.0f) {
        return "a spin loft of " + std::to_string(spinLoft) + " degrees sends the ball backwards";
    }
    if (!std::isfinite(totalSpin) || !finite(spinAxis)) {
        return "the spin is not a number";
    }
    return {};
}

void Club::ApplyClubForceV1() {
    if (!ballRb) {
        return;
    }
    ballRb->SetAngularDrag(0.05f);
    ballRb->SetVelocity(launchDirection * ballSpeed);
    if (ballSpinV2) {
        ballSpinV2->spinAxis = spinAxis;
        ballSpinV2->spinRate = totalSpin;
        ballSpinV2->sliding = puttMode;
        ballSpinV2->iterations = 0;
    }
    ballRb->SetVelocity(Vantor::VectorUtil::Sanitize(ballRb->velocity()));
    ballRb->SetAngularVelocity(Vector3::zero());
    if (EquippedWoodIsVeltro() && !veltroShotClip.empty()) {
        audioClip = veltroShotClip;
    } else if (!normalShotClip.empty()) {
        audioClip = normalShotClip;
    }
    lastLaunch = LaunchRecord{clubHeadSpeed,   LaunchMath::Flat(clubPath).normalized(),
                              clubFaceSideDir, swingLowestPoint,
                              attackAngle,     dynamicLoft,
                              spinLoft,        ballSpeed,
                              smashFactor,     launchAngle,
                              launchDirection, totalSpin,
                              spinAxisDeg};
    if (ShotDetails* monitor = ShotDetails::Current()) {
        monitor->SetSwingSchema(lastLaunch.clubPath, clubFaceSideDir, swingLowestPoint);
        monitor->SetSwingData(clubHeadSpeed, attackAngle, dynamicLoft, spinLoft, false);
        monitor->SetLaunchData(launchAngle, totalSpin, spinAxisDeg, smashFactor, false);
    }
}

// Feeds the club numbers straight to CalculateShotData, bypassing the rewind, speed help and
// ground penalty of CalculateShot.
void Club::TestShotByClubParams(const Vector3& clubPathSideDir, float faceAngle, float attack,
                                float loft, float headSpeed) {
    attackAngle = attack;
    dynamicLoft = loft;
    clubHeadSpeed = headSpeed;
    clubPath = LaunchMath::GetDirectionForAngle(clubPathSideDir, attack).normalized();
    clubFaceSideDir = LaunchMath::TurnAboutUp(clubPathSideDir, -faceAngle);
    CalculateShotData();
    ApplyForce(true, true, true);
}

// Left and up are 90 degrees apart, so launch / 90 gives the exact elevation. Club fields keep the
// values of an earlier shot.
void Club::TestShotByBallParams(float launch, float ballSpeedValue, float spinRate, float axisDeg) {
    launchDirection = Vector3::Slerp(Vector3::left(), Vector3::up(), launch / 90.0f);
    launchAngle = launch;
    spinAxisDeg = axisDeg;
    totalSpin = spinRate;
    backSpin = spinRate * std::cos(axisDeg * engine::Mathf::Deg2Rad);
    sideSpin = spinRate * std::sin(axisDeg * engine::Mathf::Deg2Rad);
    spinAxis = Vector3::Slerp(Vector3::back(), Vector3::up() * engine::Mathf::Sign(axisDeg),
                              std::fabs(axisDeg) / 90.0f);
    ballSpeed = ballSpeedValue;
    ApplyForce(true, true, true);
}

}  // namespace Tarsel
