#include "shot/Club.h"

#include <algorithm>
#include <cmath>

#include "core/VectorUtil.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "online/BotNoAvatar.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallSpecs.h"
#include "shot/BallSpinV2.h"
#include "shot/BallState.h"
#include "shot/LaunchMath.h"
#include "shot/LeftHanded.h"
#include "shot/PhysicsManager.h"

namespace Tarsel {

using engine::Quaternion;
using engine::Vector3;

namespace {

engine::WorldLocal<ClubTuning> clubTuning;

float Now() {
    return engine::Time::time();
}

float Step() {
    return engine::Time::fixedDeltaTime();
}

int PhysicsVersionOfGame() {
    PhysicsManager* physics = PhysicsManager::instance();
    return physics != nullptr ? physics->GetPhysicsVersion() : 1;
}

}  // namespace

Club::Club(const Club& other) = default;
Club::~Club() = default;

ClubTuning& Club::tuning() {
    return clubTuning.Get();
}

void Club::SetHighSpeed(float value) {
    tuning().highSpeed = std::clamp(15.0f - value, 1.0f, 15.0f);
}

void Club::SetMinRealSpeed(float mph) {
    tuning().minRealSpeed = mph * LaunchMath::kMphToMs;
}

void Club::SetMaxRealSpeed(float mph) {
    tuning().maxRealSpeed = mph * LaunchMath::kMphToMs;
}

void Club::SetSpeedForsideAngleBias(float mph) {
    tuning().speedForSideAngleBias = mph * LaunchMath::kMphToMs;
}

void Club::SetForce(float f) {
    if (isQuest) {
        forceQuest = f;
    } else {
        forceGo = f;
    }
}

// ---- binding and the fixed step ------------------------------------------------------------

void Club::OnEnable() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->mainMenu) {
        return;
    }
    Initialize();
    if (!bot) {
        Invoke("EnableHit", 0.5f, [this] { EnableHit(); });
    }
}

void Club::EnableHit() {
    enableHit = true;
}

void Club::Initialize() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->ball) {
        return;
    }
    ballState = gm->ball;
    engine::SceneObject& ball = ballState->gameObject();
    ballSpecs = ball.GetComponent<BallSpecs>();
    hitInterpolation = ballState->GetPhysicsVersion() != 0 ? 1.0f : 0.0f;
    if (clubEnd) {
        clubEnd->SetLocalRotation(Quaternion::Euler(0.0f, -angle, 180.0f));
    }
    ballRb = ball.GetComponent<engine::Rigidbody>();
    ballCollider = ball.GetComponent<engine::Collider>();
    ballSpinV2 = ball.GetComponent<BallSpinV2>();

    const engine::Transform& self = transform();
    lastPosition = last2Position = self.position();
    lastRotation = last2Rotation = self.rotation();
    lastContPosition = last2ContPosition = HolderPosition();
    lastContRotation = last2ContRotation = HolderRotation();
    prevControllerForward = prev2ControllerForward = HolderForward();
    prevClubEndPos = prev2ClubEndPos = ClubEndPosition();
    prevPosBall = ballRb ? ballRb->position() : ball.transform().position();

    // No tracking runtime reports 3-DOF controllers, so the club takes full 6-DOF hands.
    isQuest = true;
    if (isBot || PhysicsVersionOfGame() <= 0) {
        ResetScale();
    } else {
        UpdateScale();
    }
    aimingFrames = 0;
    isAiming = false;
    bsMovingAway = false;
    lastOverlapped = false;
}

void Club::FixedUpdate() {
    if (!ballState) {
        return;
    }
    if (!enableHit) {
        lastEnabled = false;
        return;
    }
    if (!lastEnabled) {
        // Hits were just re-enabled: the next test compares with a history that starts now.
        Initialize();
        lastEnabled = true;
        return;
    }
    if (ballState->GetPhysicsVersion() != 0) {
        UpdatePhysicsV1();
    }
    ShiftHistory();
    lastEnabled = enableHit;
}

void Club::ShiftHistory() {
    const engine::Transform& self = transform();
    last2Position = lastPosition;
    last2Rotation = lastRotation;
    lastPosition = self.position();
    lastRotation = self.rotation();
    last2ContPosition = lastContPosition;
    last2ContRotation = lastContRotation;
    lastContPosition = HolderPosition();
    lastContRotation = HolderRotation();
    prev2ClubEndPos = prevClubEndPos;
    prevClubEndPos = ClubEndPosition();
    prev2ControllerForward = prevControllerForward;
    prevControllerForward = HolderForward();
    if (ballRb) {
        prevPosBall = ballRb->position();
    }
}

void Club::UpdatePhysicsV1() {
    clubHeadSpeed = GetClubHeadSpeedFromClubEnd();
    const Vector3 swingNormal =
        Vector3::Cross(HolderForward(), last2ContRotation * Vector3::forward()).normalized();
    direction = LaunchMath::Flat(Vector3::Cross(swingNormal, Vector3::up())).normalized();

    if ((ballState->IsPlaced() || ballState->IsStopped()) && !ballState->IsHit()) {
        const float radius = ballSpecs ? ballSpecs->radius : BallSpecs().radius;
        const Vector3 contact = ballState->transform().position() - direction * radius;
        const bool overlap = IsBallOverlapped();
        const bool strike = overlap ? !lastOverlapped : HeadPassedBall(contact);
        lastOverlapped = overlap;
        if (strike) {
            CalculateShot(-1.0f);
            ApplyForce(true, true, false);
        }
    }
    UpdateBackSwingData();
}

bool Club::IsBallOverlapped() const {
    if (!ballCollider || !headCollider) {
        return false;
    }
    const engine::Transform& ball = ballCollider->transform();
    const engine::Transform& head = headCollider->transform();
    Vector3 push;
    float depth = 0.0f;
    return engine::Physics::ComputePenetration(*ballCollider, ball.position(), ball.rotation(),
                                               *headCollider, head.position(), head.rotation(),
                                               push, depth);
}

// The head went past the ball's contact point between the last step and this one. Besides the
// sweep angle the head must have come within reach of the ball sideways: a fast head that passed
// well beside the ball sweeps a wide angle too.
bool Club::HeadPassedBall(const Vector3& contact) const {
    const Vector3 now = ClubEndPosition();
    if (Vector3::Angle(now - contact, prevClubEndPos - contact) <= minAngleToHit) {
        return false;
    }
    const Vector3 ball =
        LaunchMath::Flat(ballRb ? ballRb->position() : ballState->transform().position());
    const Vector3 from = LaunchMath::Flat(prevClubEndPos);
    const Vector3 segment = LaunchMath::Flat(now) - from;
    const float lengthSq = segment.sqrMagnitude();
    const float t = lengthSq > 0.0f
                        ? std::clamp(Vector3::Dot(ball - from, segment) / lengthSq, 0.0f, 1.0f)
                        : 0.0f;
    const float radius = ballSpecs ? ballSpecs->radius : BallSpecs().radius;
    const float reach =
        radius + (headCollider ? headCollider->bounds().extents.magnitude() : clubWidth);
    return Vector3::Distance(from + segment * t, ball) <= reach;
}

// ---- the gate, the launch dispatch, sound and report ---------------------------------------

bool Club::CanHit() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->paused) {
        return false;
    }
    if (!enabled() || !enableHit || !ballState) {
        return false;
    }
    if (ballState->IsAtHole(false) || !ballState->IsStopped()) {
        return false;
    }
    if (ignoreTurn) {
        ignoreTurn = false;
    } else if (TurnManager* tm = TurnManager::instance()) {
        if (bot) {
            if (tm->GetCurrentTurn() != bot->id) {
                return false;
            }
        } else if (!tm->IsLocalPlayerTurn()) {
            return false;
        }
    }
    if (Now() - lastHitTime < 1.0f) {
        return false;
    }
    lastHitTime = Now();
    return true;
}

void Club::ApplyForce(bool doHit, bool, bool isTest) {
    if (!ballState) {
        return;
    }
    const bool aerodynamic = ballState->GetPhysicsVersion() != 0;
    if (aerodynamic) {
        // A launch that is not a number, or that would send the ball backwards, is no stroke.
        const std::string fault = InvalidLaunchReason();
        if (!fault.empty()) {
            engine::Log::Error("Shot refused: " + fault);
            return;
        }
    }
    if (!CanHit() && !isTest) {
        return;
    }
    if (doHit) {
        ballState->SaveHitPosition();
    }
    if (bot) {
        // The opponent launches its own planned shot.
        return;
    }
    if (aerodynamic) {
        ApplyClubForceV1();
    }
    ++hitCount_;
    if (doHit && !ballState->IsHit()) {
        PlaySound(-1.0f, true);
        NotifyHit();
    }
}

void Club::PlaySound(float vol, bool hapticResponse) {
    if (vol < 0.0f) {
        const bool aerodynamic = ballState && ballState->GetPhysicsVersion() != 0;
        vol = aerodynamic ? std::clamp(4.0f * clubHeadSpeed / maxClubHeadSpeed, 0.01f, 1.0f)
                          : std::clamp(3.0f * speed / maxSpeed, 0.01f, 1.0f);
    }
    const float fxVolume =
        static_cast<float>(engine::World::Current().prefs().GetInt("fxVolume", 7));
    lastSoundVolume = vol * fxVolume / 10.0f;
    ++soundsPlayed;
    if (!bot && hapticResponse) {
        lastVibrationIntensity = vol * 2.5f;
    }
}

void Club::NotifyHit() {
    if (!ballState || ballState->IsHit()) {
        return;
    }
    aimingFrames = 0;
    isAiming = false;
    bsMovingAway = false;
    if (GolfManager* gm = GolfManager::instance()) {
        gm->OnClubHit();
    }
}

void Club::ApplyHit(float vol) {
    PlaySound(vol, true);
    NotifyHit();
}

void Club::OnPlaceBall() {
    if (debugBall) {
        debugBall->SetActive(false);
    }
    SetBackSwingData();
}

Club* Club::GetCurrentPlayerClub() {
    TurnManager* tm = TurnManager::instance();
    engine::SceneObject* player = nullptr;
    if (tm != nullptr) {
        player =
            tm->IsLocalPlayerTurn() ? tm->GetLocalPlayerObject() : tm->GetCurrentPlayerObject();
    }
    if (player != nullptr) {
        for (Club* club : player->GetComponentsInChildren<Club>(false)) {
            if (club->isActiveAndEnabled()) {
                return club;
            }
        }
        return nullptr;
    }
    for (Club* club : engine::FindObjectsOfType<Club>(false)) {
        if (club->isActiveAndEnabled() && (club->isLocalPlayerClub || tm == nullptr)) {
            return club;
        }
    }
    return nullptr;
}

void Club::UpdateScale() {
    if (offsetTweak) {
        offsetTweak->SetLocalScale(Vector3(1.0f, 1.0f, length / scaleRef));
    }
}

void Club::ResetScale() {
    if (offsetTweak) {
        offsetTweak->SetLocalScale(Vector3::one());
    }
}

// ---- kinematics ------------------------------------------------------------------------------

Vector3 Club::ClubEndPosition() const {
    return clubEnd ? clubEnd->position() : transform().position();
}

Vector3 Club::HolderPosition() const {
    return container ? container->position() : transform().position();
}

Quaternion Club::HolderRotation() const {
    return container ? container->rotation() : transform().rotation();
}

Vector3 Club::HolderForward() const {
    return HolderRotation() * Vector3::forward();
}

bool Club::LeftHandedPlay() const {
    return !isBot && LeftHanded::IsLeftHanded();
}

float Club::GetClubHeadSpeedFromClubEnd() const {
    if (debugClubHeadSpeed > 0.0f) {
        return debugClubHeadSpeed;
    }
    // Untracked hands: the head's own travel over the last two steps.
    const Vector3 now = ClubEndPosition();
    return (Vector3::Distance(now, prevClubEndPos) +
            Vector3::Distance(prevClubEndPos, prev2ClubEndPos)) *
           0.5f / Step();
}

Vector3 Club::GetFaceDir() const {
    const Vector3 face = clubEnd ? clubEnd->right() : transform().right();
    return LeftHandedPlay() ? -face : face;
}

Vector3 Club::GetClubFaceDir() const {
    Vector3 face;
    if (tuning().faceFromClubEnd) {
        face = clubEnd ? clubEnd->right() : transform().right();
    } else {
        face = -transform().right();
    }
    return LeftHandedPlay() ? -face : face;
}

Vector3 Club::GetControllerVelocity() const {
    return (HolderPosition() - lastContPosition) / Step();
}

Vector3 Club::GetControllerAcceleration() const {
    const float dt = Step();
    return (HolderPosition() - lastContPosition * 2.0f + last2ContPosition) / (dt * dt);
}

Vector3 Club::GetControllerAngularVelocity() const {
    const Quaternion turn = HolderRotation() * lastContRotation.inverse();
    float degrees = 0.0f;
    Vector3 axis;
    turn.ToAngleAxis(degrees, axis);
    if (degrees > 180.0f) {
        degrees -= 360.0f;
    }
    return axis * (degrees * engine::Mathf::Deg2Rad / Step());
}

Club::SwingPlane Club::GetSwingPlane() const {
    SwingPlane plane;
    plane.normal =
        Vector3::Cross(GetControllerAcceleration(), GetControllerVelocity()).normalized();
    if (Vector3::Dot(plane.normal, Vector3::up()) < 0.0f) {
        plane.normal = -plane.normal;
        plane.sense = -1.0f;
    }
    plane.center = GetSwingCenterByHeadsetRef();
    return plane;
}

Vector3 Club::GetSwingCenterByHeadsetRef() const {
    const engine::SceneObject* headset = engine::SceneObject::FindWithTag("MainCamera");
    if (headset == nullptr) {
        // Without a headset the swing turns about a point a metre above the hands.
        return HolderPosition() + Vector3::up();
    }
    const engine::Transform& head = headset->transform();
    return head.position() - head.forward() * 0.11f - head.up() * 0.25f;
}

// ---- the face at address -------------------------------------------------------------------

float Club::GetSwingAngleFromBallToClub() const {
    if (!ballState) {
        return 0.0f;
    }
    const Vector3 center = GetSwingCenterByHeadsetRef();
    return Vector3::Angle(ballState->transform().position() - center, ClubEndPosition() - center);
}

void Club::SetBackSwingData() {
    backSwingDynamicLoft = CalculateDynamicLoft() + GetSwingAngleFromBallToClub();
    aimingFrames = 0;
    isAiming = false;
    backSwingTime = Now();
}

void Club::UpdateBackSwingData() {
    if (!ballState || !ballState->IsStopped()) {
        return;
    }
    const Vector3 ball = ballState->transform().position();
    const float d = Vector3::Distance(ClubEndPosition(), ball);
    if (d < 0.2f) {
        if (!isAiming) {
            ++aimingFrames;
            if (aimingFrames < minAimingFrames) {
                return;
            }
        }
        aimingFrames = 0;
        const float before = Vector3::Distance(prev2ClubEndPos, ball);
        if (d > before) {
            if (!bsMovingAway) {
                backSwingDynamicLoft = CalculateDynamicLoft() + GetSwingAngleFromBallToClub();
                bsMovingAway = true;
            }
        } else if (d < before) {
            bsMovingAway = false;
        }
        isAiming = true;
        return;
    }
    bsMovingAway = false;
    if (isAiming) {
        isAiming = false;
        aimingFrames = 0;
        WalkBackTakeaway();
    }
}

// Follows the takeaway back in time, extrapolating the arm and the shaft, to see whether the
// head left from the ball.
void Club::WalkBackTakeaway() {
    const SwingPlane plane = GetSwingPlane();
    const Vector3 center = plane.center;
    const Vector3 clubPos = transform().position();
    const Vector3 end = ClubEndPosition();
    Vector3 armNew = clubPos - center;
    Vector3 shaftNew = end - clubPos;
    Vector3 armOld = last2Position - center;
    Vector3 shaftOld = prev2ClubEndPos - last2Position;
    const float armLength = armNew.magnitude();
    const float shaftLength = shaftNew.magnitude();
    const float radius = ballSpecs ? ballSpecs->radius : BallSpecs().radius;
    const Vector3 ball = ballState->transform().position();
    const Vector3 target = ball + (end - ball).normalized() * (2.0f * radius);
    const Vector3 toTarget = (target - center).normalized();
    const float side = engine::Mathf::Sign(
        Vector3::SignedAngle(toTarget, (end - center).normalized(), plane.normal));
    Vector3 head = end;
    for (int i = 0; i < 10; ++i) {
        if (Vector3::SignedAngle(toTarget, (head - center).normalized(), plane.normal) * side <=
            0.0f) {
            backSwingTime = Now();
            return;
        }
        const Vector3 armNext = Vector3::SlerpUnclamped(armNew, armOld, 2.0f);
        const Vector3 shaftNext = Vector3::SlerpUnclamped(shaftNew, shaftOld, 2.0f);
        armNew = armOld;
        shaftNew = shaftOld;
        armOld = armNext;
        shaftOld = shaftNext;
        head = center + armOld.normalized() * armLength + shaftOld.normalized() * shaftLength;
    }
    backSwingTime = 0.0f;
}

// ---- the aerodynamic launch ------------------------------------------------------------------

float Club::CalculateControllerSpeed() const {
    const engine::Transform& self = transform();
    const Vector3 g0 = self.position() + HolderForward() * gripPosition;
    const Vector3 g1 = lastPosition + prevControllerForward * gripPosition;
    const Vector3 g2 = last2Position + prev2ControllerForward * gripPosition;
    return (Vector3::Distance(g0, g1) + Vector3::Distance(g1, g2)) * 0.5f / Step();
}

float Club::CalculateRotationalSpeed() const {
    return Vector3::Angle(HolderForward(), prev2ControllerForward) * engine::Mathf::Deg2Rad *
           (length - gripPosition) * 0.5f / Step();
}

float Club::GetVerticalAngle(const Vector3& d) const {
    if (debugAttackAngle != 0.0f) {
        return debugAttackAngle;
    }
    return Vector3::Angle(d, Vector3::down()) - 90.0f;
}

float Club::CalculateDynamicLoft() const {
    if (debugForcedPitch != 0.0f) {
        return debugForcedPitch;
    }
    return std::clamp(90.0f - Vector3::Angle(GetFaceDir(), Vector3::up()), angle + minForcedPitch,
                      angle + maxForcedPitch);
}

int Club::SpeedHelpPercent() const {
    // The speed-help panel keeps a percentage per club; without one the measured speed counts.
    return 100;
}

float Club::GetClubSpeedHelp(float s) const {
    const ClubTuning& t = tuning();
    return LaunchMath::SpeedHelp(s, static_cast<float>(SpeedHelpPercent()), t.minRealSpeed,
                                 t.maxRealSpeed, maxClubHeadSpeed);
}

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

    Vector3 tangent =
        Vector3::Cross((self.position() - plane.center).normalized(), plane.normal).normalized();
    if (Vector3::Dot(tangent, handVelocity) < 0.0f) {
        tangent = -tangent;
    }
    const Vector3 turning = Vector3::Cross(self.forward(), plane.normal).normalized();
    const float sense = engine::Mathf::Sign(
        Vector3::SignedAngle(HolderForward(), prev2ControllerForward, plane.normal));
    const Vector3 path = tangent * handSpeed + turning * (sense * turnSpeed);

    clubHeadSpeed = GetClubSpeedHelp(clubHeadSpeed);
    clubPath = puttMode ? LaunchMath::Flat(GetClubFaceDir()).normalized() : path.normalized();
    const ClubTuning& tune = tuning();
    if (tune.speedForSideAngleBias != 0.0f) {
        float bias = tune.sideAngleBias;
        if (LeftHanded::IsLeftHanded()) {
            bias = -bias;
        }
        clubPath = LaunchMath::TurnAboutUp(
            clubPath, bias * std::min(1.0f, clubHeadSpeed / tune.speedForSideAngleBias));
    }
    attackAngle = std::clamp(GetVerticalAngle(clubPath), minAttackAngle, maxAttackAngle);
    const bool addressLoft = !isAiming && backSwingTime > 0.0f && Now() - backSwingTime <= 3.0f;
    dynamicLoft = addressLoft ? backSwingDynamicLoft : CalculateDynamicLoft();
    clubFaceSideDir = LaunchMath::Flat(GetClubFaceDir()).normalized();
    swingLowestPoint = GetSwingLowestPoint(clubPath, plane.center, attackAngle);
    if (!puttMode) {
        const float floor = GetFloorInclination(clubPath);
        if (ballState->IsAtBunker()) {
            clubHeadSpeed *= GetHitGroundFirstSpeedPenalty(attackAngle, floor, floor + 10.0f, 0.8f);
        } else {
            clubHeadSpeed *=
                GetHitGroundFirstSpeedPenalty(attackAngle, floor + 2.0f, floor + 12.0f, 0.3f);
        }
    }
    CalculateShotData();
    self.SetPositionAndRotation(savedPosition, savedRotation);
}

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

void Club::CalculateShotData() {
    const ClubTuning& tune = tuning();
    const Vector3 p = LaunchMath::Flat(clubPath).normalized();
    const Vector3 face = GetSideDirHelp();
    const float faceAngle = Vector3::SignedAngle(p, face, Vector3::up());
    const Vector3 lofted = LaunchMath::GetDirectionForAngle(
                               Vector3::Slerp(face, p, 1.0f - tune.sideSpinFact), dynamicLoft)
                               .normalized();
    spinLoft = Vector3::Angle(lofted, clubPath);
    ballSpeed = CalculateBallSpeed(clubHeadSpeed, spinLoft);
    if (ballState && ballState->IsAtRough2()) {
        ballSpeed *= 0.93f;
    } else if (ballState && ballState->IsAtRough3()) {
        ballSpeed *= 0.85f;
    }
    smashFactor = clubHeadSpeed > 0.0f ? ballSpeed / clubHeadSpeed : 0.0f;
    spinAxis = Vector3::Cross(lofted, (lofted - clubPath).normalized()).normalized();
    spinAxisDeg = Vector3::Angle(spinAxis, Vector3::up()) - 90.0f;
    const float c = LaunchMath::SpinCoefficient(spinLoft);
    totalSpin = c * spinFactorV1 * clubHeadSpeed * tune.swingSpinFactor;
    backSpin = totalSpin * std::cos(spinAxisDeg * engine::Mathf::Deg2Rad);
    sideSpin = totalSpin * std::sin(spinAxisDeg * engine::Mathf::Deg2Rad);
    launchDirection = LaunchMath::TurnAboutUp(p, faceAngle * launchAngleHCoef);
    launchAngle = attackAngle + (dynamicLoft - attackAngle) * launchAngleVCoef;
    launchDirection =
        LaunchMath::GetDirectionForAngle(launchDirection, std::max(2.0f, launchAngle)).normalized();
}

std::string Club::InvalidLaunchReason() const {
    const auto finite = [](const Vector3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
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
    if (!normalShotClip.empty()) {
        audioClip = normalShotClip;
    }
    lastLaunch = LaunchRecord{clubHeadSpeed,   LaunchMath::Flat(clubPath).normalized(),
                              clubFaceSideDir, swingLowestPoint,
                              attackAngle,     dynamicLoft,
                              spinLoft,        ballSpeed,
                              smashFactor,     launchAngle,
                              launchDirection, totalSpin,
                              spinAxisDeg};
}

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
