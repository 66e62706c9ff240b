/*
 * Turns the motion of a swung club into a stroke on the ball. Initialize binds the ball's parts
 * and starts a two-step history of club, holder and head poses, which FixedUpdate moves on after
 * each hit test. Speed, direction and takeaway are all measured against that history. A strike
 * goes to ApplyForce, which checks the launch, asks CanHit, launches by the ball's physics version
 * or through the bot, and reports the hit to the round.
 */
#include "shot/Club.h"
#include "shot/ServeZone.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "account/ClubSelector.h"
#include "engine/audio/AudioSystem.h"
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
#include "engine/xr/XR.h"
#include "online/BotNoAvatar.h"
#include "platform/VRController.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallRadiusAndMass.h"
#include "shot/BallSpin.h"
#include "shot/BallSpinV2.h"
#include "shot/BallState.h"
#include "shot/ClubGrip.h"
#include "shot/LaunchMath.h"
#include "shot/LeftHanded.h"
#include "shot/PhysicsManager.h"

namespace Tarsel {

using engine::Quaternion;
using engine::Vector3;

namespace {

// The static setters below write here, so a change reaches every club that reads the same tuning
// and not just one.
engine::WorldLocal<ClubTuning> clubTuning;

float Now() {
    return engine::Time::time();
}

float Step() {
    return engine::Time::fixedDeltaTime();
}

int PhysicsVersionOfGame() {
    PhysicsManager* physics = PhysicsManager::instance();
    // Without a physics manager the game counts as version 1, which means a scaled club for a
    // player.
    return physics != nullptr ? physics->GetPhysicsVersion() : 1;
}

}  // namespace

Club::Club(const Club& other) = default;
Club::~Club() = default;

ClubTuning& Club::tuning() {
    return clubTuning.Get();
}

void Club::SetHighSpeed(float value) {
    // The scale is inverted: a setting of 5 stores 10, and one of 14 or more stores the minimum,
    // 1.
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
    // Writes only the force of the current controller kind. Initialize sets isQuest, so a call
    // before it goes by the earlier value.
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
        // A club just taken in hand may already be at the ball: it strikes only once armed.
        enableHit = false;
        // For this half second FixedUpdate only clears lastEnabled, so the first step after arming
        // binds afresh. A bot's club is not disarmed here.
        Invoke("EnableHit", 0.5f, [this] { EnableHit(); });
    }
}

void Club::EnableHit() {
    enableHit = true;
}

// Runs on enabling and again on the first step after hits are re-enabled. Without a ball it
// returns before binding anything, so whatever was bound earlier remains.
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
    ballSpin = ball.GetComponent<BallSpin>();
    ballSpinV2 = ball.GetComponent<BallSpinV2>();

    const engine::Transform& self = transform();
    // Both history levels start at the present pose, so the first differences are zero and no old
    // motion can pass for a swing.
    lastPosition = last2Position = self.position();
    lastRotation = last2Rotation = self.rotation();
    lastContPosition = last2ContPosition = HolderPosition();
    lastContRotation = last2ContRotation = HolderRotation();
    prevControllerForward = prev2ControllerForward = HolderForward();
    prevClubEndPos = prev2ClubEndPos = ClubEndPosition();
    prevPosBall = ballRb ? ballRb->position() : ball.transform().position();

    // The tuned force of a 6-DOF controller or of a 3-DOF pointer, as the platform reports it.
    isQuest = VRController::Is6DOF();
    // Bots and the version 0 game keep the unscaled model; otherwise the club is stretched to its
    // length.
    if (isBot || PhysicsVersionOfGame() <= 0) {
        ResetScale();
    } else {
        UpdateScale();
    }
    aimingFrames = 0;
    isAiming = false;
    bsMovingAway = false;
    lastOverlapped = false;
    if (!isBot && gm->clubSelector) {
        gripConfig = gm->clubSelector->GetComponent<ClubGripConfig>();
    }
}

void Club::FixedUpdate() {
    if (!ballState) {
        return;
    }
    if (!enableHit) {
        // Clearing this makes the next enabled step rebuild the history, which goes stale while
        // the club is disabled.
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
    } else {
        UpdatePhysicsV0();
    }
    // The history moves on only after the hit test. Done earlier, the previous pose would equal
    // the present one, and speeds and sweeps would come out as zero.
    ShiftHistory();
    lastEnabled = enableHit;
}

void Club::ShiftHistory() {
    const engine::Transform& self = transform();
    // The older level takes its value before the newer one is overwritten; in the other order both
    // would hold the present pose.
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

float Club::BallRadius() const {
    // Without ball specs, the radius of a default BallSpecs stands in.
    return ballSpecs ? ballSpecs->radius : BallSpecs().radius;
}

Vector3 Club::SwingDirection() const {
    // The holder's forward now and two steps ago span the swing plane, and its normal crossed with
    // up gives the level direction of travel. A holder pointing down whose forward turns towards
    // +x gives a normal along -z and a direction of +x. The order of the operands sets this sign.
    const Vector3 swingNormal =
        Vector3::Cross(HolderForward(), last2ContRotation * Vector3::forward()).normalized();
    return LaunchMath::Flat(Vector3::Cross(swingNormal, Vector3::up())).normalized();
}

void Club::UpdatePhysicsV1() {
    clubHeadSpeed = GetClubHeadSpeedFromClubEnd();
    direction = SwingDirection();

    if ((ballState->IsPlaced() || ballState->IsStopped()) && !ballState->IsHit()) {
        // The contact point is the back of the ball, one radius behind its centre as seen along
        // the swing.
        const Vector3 contact = ballState->transform().position() - direction * BallRadius();
        const bool overlap = IsBallOverlapped();
        // An overlap counts only on the step where it begins, so a head that stays in the ball
        // does not strike again. With no overlap, the sweep test catches a head fast enough to
        // jump the ball between two steps.
        const bool strike = overlap ? !lastOverlapped : HeadPassedBall(contact);
        lastOverlapped = overlap;
        if (strike) {
            // The shot is worked out first, because ApplyForce tests the launch before it fires.
            CalculateShot(-1.0f);
            ApplyForce(true, true, false);
        }
    }
    UpdateBackSwingData();
}

bool Club::IsBallOverlapped() const {
    // Without both colliders nothing overlaps, and strikes come from HeadPassedBall alone.
    if (!ballCollider || !headCollider) {
        return false;
    }
    const engine::Transform& ball = ballCollider->transform();
    const engine::Transform& head = headCollider->transform();
    // The call wants these outputs; only its yes or no is used.
    Vector3 push;
    float depth = 0.0f;
    return engine::Physics::ComputePenetration(*ballCollider, ball.position(), ball.rotation(),
                                               *headCollider, head.position(), head.rotation(),
                                               push, depth);
}

// The head went past the ball's contact point between the last step and this one. Besides the
// sweep angle the head must have come within reach of the ball sideways (a fast head that passed
// well beside the ball sweeps a wide angle too) and low enough: a head carried over the ball, as
// when the club is lowered from the finish to the address, sweeps the angle above it. Between two
// steps the head swings on an arc about the hands that dips below the straight line joining them
// by at most its sagitta, L^2 / 8r for a chord L on the lever r from the hands to the head.
bool Club::HeadPassedBall(const Vector3& contact) const {
    const Vector3 now = ClubEndPosition();
    // Seen from the contact point, a head that moved from 10 cm before it to 10 cm beyond it
    // sweeps 180 degrees, while one still approaching on the same line sweeps 0.
    if (Vector3::Angle(now - contact, prevClubEndPos - contact) <= minAngleToHit) {
        return false;
    }
    const Vector3 ballAt = ballRb ? ballRb->position() : ballState->transform().position();
    const Vector3 ball = LaunchMath::Flat(ballAt);
    const Vector3 from = LaunchMath::Flat(prevClubEndPos);
    const Vector3 segment = LaunchMath::Flat(now) - from;
    const float lengthSq = segment.sqrMagnitude();
    // Finds where the head's level path comes closest to the ball. Clamping keeps that point
    // between the two steps, and a head that did not move takes t = 0 instead of dividing by zero.
    const float t = lengthSq > 0.0f
                        ? std::clamp(Vector3::Dot(ball - from, segment) / lengthSq, 0.0f, 1.0f)
                        : 0.0f;
    const float radius = ballSpecs ? ballSpecs->radius : BallSpecs().radius;
    const float reach =
        radius + (headCollider ? headCollider->bounds().extents.magnitude() : clubWidth);
    if (Vector3::Distance(from + segment * t, ball) > reach) {
        return false;
    }
    const float heightAtBall = prevClubEndPos.y + (now.y - prevClubEndPos.y) * t;
    // The floor keeps the lever from reaching zero, which would make the dip below unbounded.
    const float lever = std::max(Vector3::Distance(HolderPosition(), now), reach);
    // A chord of 0.6 on a lever of 1.5 dips by 0.36 / 12 = 0.03.
    const float dip = (now - prevClubEndPos).sqrMagnitude() / (8.0f * lever);
    // The height difference is signed, so this test refuses only a head that is too high, not one
    // below the ball's centre.
    return heightAtBall - ballAt.y <= reach + dip;
}

// ---- the gate, the launch dispatch, sound and report ---------------------------------------

bool Club::CanHit() {
    // This is more than a query: it uses up ignoreTurn and, on success, stamps lastHitTime. A
    // second call for the same stroke would be refused by the one second limit.
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->paused) {
        return false;
    }
    if (!enabled() || !enableHit || !ballState) {
        return false;
    }
    // A ball whose last stop the round has not heard of yet still belongs to that stroke.
    if (ballState->IsAtHole(false) || !ballState->IsStopped() || ballState->IsStopReportPending()) {
        return false;
    }
    if (ignoreTurn) {
        // The waiver lasts for one check and is spent even if the time limit below then refuses
        // the stroke.
        ignoreTurn = false;
    } else if (TurnManager* tm = TurnManager::instance()) {
        if (bot) {
            // A bot's club needs its own bot's turn, a player's club the local player's. Without a
            // turn manager nobody waits for a turn.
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
    // Only accepted strokes restart the second, so refused attempts do not prolong the wait.
    lastHitTime = Now();
    return true;
}

void Club::ApplyForce(bool doHit, bool firstImpulse, bool isTest) {
    if (!ballState) {
        return;
    }
    // Without a body the ball cannot be launched: no stroke may count for it.
    if (!ballRb) {
        engine::Log::Error("Shot refused: the ball has no body to launch");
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
    // CanHit is evaluated first, so a test shot ignores its verdict but still has its side effects
    // on ignoreTurn and lastHitTime.
    if (!CanHit() && !isTest) {
        return;
    }
    if (doHit) {
        // Saved before the launch, while the ball still lies where it is struck.
        ballState->SaveHitPosition();
        if (GolfManager* gm = GolfManager::instance(); gm != nullptr && gm->serveZone) {
            gm->serveZone->SaveHitPosition();
        }
    }
    if (bot) {
        // The opponent launches its own planned shot at the next physics step.
        bot->ApplyForce();
        // The bot path ends here, so this call neither counts the stroke nor plays the sound nor
        // notifies the round.
        return;
    }
    if (aerodynamic) {
        ApplyClubForceV1();
    } else {
        // Cleared before each arcade launch, so a flag left from an earlier stroke cannot count
        // one that did not launch.
        arcadeLaunched_ = false;
        if (puttMode) {
            ApplyPuttForceV0(firstImpulse);
        } else {
            ApplyClubForceV0();
        }
        if (!arcadeLaunched_) {
            return;
        }
    }
    ++hitCount_;
    // For a ball already marked as hit, sound and report are left out, though the launch above has
    // been counted.
    if (doHit && !ballState->IsHit()) {
        PlaySound(-1.0f, true);
        NotifyHit();
    }
}

void Club::PlaySound(float vol, bool hapticResponse) {
    // A negative volume asks for one derived from the speed. In the aerodynamic game it is full
    // from a quarter of maxClubHeadSpeed, so with a maximum of 40 a speed of 5 gives 0.5; in the
    // arcade game it is full from a third of maxSpeed. The floor of 0.01 keeps the slowest touch
    // above zero.
    if (vol < 0.0f) {
        const bool aerodynamic = ballState && ballState->GetPhysicsVersion() != 0;
        vol = aerodynamic ? std::clamp(4.0f * clubHeadSpeed / maxClubHeadSpeed, 0.01f, 1.0f)
                          : std::clamp(3.0f * speed / maxSpeed, 0.01f, 1.0f);
    }
    // The effects slider stores a float.
    const float fxVolume = engine::World::Current().prefs().GetFloat("fxVolume", 7.0f);
    // The slider runs to 10, so its default of 7 plays at 0.7 of the volume.
    lastSoundVolume = vol * fxVolume / 10.0f;
    if (!audioSource) {
        audioSource = GetComponent<engine::AudioSource>();
    }
    if (audioSource) {
        if (!audioClip.empty()) {
            audioSource->clip = engine::AudioSystem::Get().Clip(audioClip);
        }
        audioSource->volume = lastSoundVolume;
        audioSource->Play();
    }
    if (!bot && hapticResponse) {
        // Uses the volume before the slider is applied, so turning the effects down does not
        // weaken the vibration.
        lastVibrationIntensity = vol * 2.5f;
    }
}

void Club::NotifyHit() {
    // A ball already marked as hit is not reported again.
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

// Gives the sound and the report of a hit without launching the ball.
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
    // With a player object from the turn manager, only that player's clubs are searched, and null
    // is returned if none is active. Otherwise the whole scene is searched for a local player's
    // club, or for any active one when there is no turn manager.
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
        // Only the z axis is stretched, so a club twice scaleRef long doubles in length and keeps
        // its thickness.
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
    // Bots always play right-handed, whatever the local player has chosen.
    return !isBot && LeftHanded::IsLeftHanded();
}

float Club::GetClubHeadSpeedFromClubEnd() const {
    // A positive debug speed replaces every measurement.
    if (debugClubHeadSpeed > 0.0f) {
        return debugClubHeadSpeed;
    }
    if (HandTracked()) {
        // The hand's speed plus the head's on the lever from the hand.
        return GetControllerVelocity().magnitude() +
               GetControllerAngularVelocity().magnitude() * HeadLever();
    }
    // Untracked hands: the head's own travel over the last two steps.
    const Vector3 now = ClubEndPosition();
    // Averages two steps to smooth the result: travels of 0.2 and 0.3 m at 0.02 s give 0.25 / 0.02
    // = 12.5 m/s. It relies on being read before ShiftHistory.
    return (Vector3::Distance(now, prevClubEndPos) +
            Vector3::Distance(prevClubEndPos, prev2ClubEndPos)) *
           0.5f / Step();
}

float Club::HeadLever() const {
    return (gripConfig ? gripConfig->position : 0.0f) + length - gripPosition;
}

Vector3 Club::GetFaceDir() const {
    const Vector3 face = clubEnd ? clubEnd->right() : transform().right();
    // A left-handed player's face looks the other way, so the axis is negated.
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

namespace {

// The club hand's controller: the right one unless the player plays left-handed.
Controller ClubHandOf(const Club& club) {
    return !club.isBot && LeftHanded::IsLeftHanded() ? Controller::LTouch : Controller::RTouch;
}

engine::xr::Node NodeOf(Controller hand) {
    return hand == Controller::LTouch ? engine::xr::Node::LeftHand : engine::xr::Node::RightHand;
}

// Tracking space to world: the rig's tracking space, else the parent of the hand's anchor.
Vector3 TrackingToWorld(const Vector3& v, Controller hand) {
    const engine::xr::HeadsetRuntime* runtime = engine::xr::Runtime();
    // Only the direction is converted, since velocities and accelerations have no position. With
    // no space to convert from, the vector is returned as it came.
    const engine::Transform* space = runtime != nullptr ? runtime->trackingSpace() : nullptr;
    if (space == nullptr && runtime != nullptr) {
        if (const engine::Transform* anchor = runtime->anchor(NodeOf(hand))) {
            space = anchor->parent();
        }
    }
    return space != nullptr ? space->TransformDirection(v) : v;
}

}  // namespace

bool Club::HandTracked() const {
    const engine::xr::HeadsetRuntime* runtime = engine::xr::Runtime();
    // False for bots, so they take the branches that work from the pose history.
    return !isBot && runtime != nullptr && VRController::impl() != nullptr &&
           runtime->node(NodeOf(ClubHandOf(*this))).tracked;
}

Vector3 Club::GetControllerVelocity() const {
    if (HandTracked()) {
        const Controller hand = ClubHandOf(*this);
        return TrackingToWorld(VRController::GetLocalControllerVelocity(Controller::Touch) +
                                   VRController::GetLocalControllerVelocity(hand),
                               hand);
    }
    // The previous pose is one step old only until ShiftHistory runs; after that this gives zero.
    return (HolderPosition() - lastContPosition) / Step();
}

Vector3 Club::GetControllerAcceleration() const {
    if (HandTracked()) {
        const Controller hand = ClubHandOf(*this);
        return TrackingToWorld(VRController::GetLocalControllerAcceleration(Controller::Touch) +
                                   VRController::GetLocalControllerAcceleration(hand),
                               hand);
    }
    const float dt = Step();
    // The second difference of three positions: 0, 0.01 and 0.03 m at 0.02 s give 0.01 / 0.0004 =
    // 25 m/s².
    return (HolderPosition() - lastContPosition * 2.0f + last2ContPosition) / (dt * dt);
}

Vector3 Club::GetControllerAngularVelocity() const {
    if (HandTracked()) {
        return VRController::GetLocalControllerAngularVelocity(Controller::Touch) +
               VRController::GetLocalControllerAngularVelocity(ClubHandOf(*this));
    }
    const Quaternion turn = HolderRotation() * lastContRotation.inverse();
    float degrees = 0.0f;
    Vector3 axis;
    turn.ToAngleAxis(degrees, axis);
    // Takes the short way round: 350 degrees become -10, which at 0.02 s is about -8.7 rad/s.
    if (degrees > 180.0f) {
        degrees -= 360.0f;
    }
    return axis * (degrees * engine::Mathf::Deg2Rad / Step());
}

Club::SwingPlane Club::GetSwingPlane() const {
    SwingPlane plane;
    // Velocity and acceleration of the hands both lie in the plane of the swing, so their cross
    // product is its normal. The normal is turned to point upwards, and sense records that it was
    // flipped.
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
    // Places the centre 0.11 behind and 0.25 below the headset along the head's own axes, so it
    // tilts with the head.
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
    // The loft is corrected by the angle between ball and head about the swing centre, which is
    // zero when the head is at the ball.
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
    // Within 0.2 of the ball the club counts as addressing it, but only after minAimingFrames
    // steps, so a head that merely sweeps through does not. Once aiming, the count is no longer
    // needed.
    if (d < 0.2f) {
        if (!isAiming) {
            ++aimingFrames;
            if (aimingFrames < minAimingFrames) {
                return;
            }
        }
        aimingFrames = 0;
        const float before = Vector3::Distance(prev2ClubEndPos, ball);
        // Distances are compared across two steps. The loft is taken once, on the first step away
        // from the ball, and coming closer again allows a new reading.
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
    // Runs once per takeaway, on the step where the head leaves the zone, because isAiming is
    // cleared at once.
    if (isAiming) {
        isAiming = false;
        aimingFrames = 0;
        WalkBackTakeaway();
    }
}

// Follows the takeaway back in time, extrapolating the arm and the shaft, to see whether the
// head left from the ball.
void Club::WalkBackTakeaway() {
    // The swing is treated as two links, an arm from the swing centre to the club and a shaft from
    // the club to the head, each known now and two steps ago. The caller has already checked
    // ballState.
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
    // Remembers on which side of the target line the head is now; the search ends when an earlier
    // head lies on the line or across it.
    const float side = engine::Mathf::Sign(
        Vector3::SignedAngle(toTarget, (end - center).normalized(), plane.normal));
    Vector3 head = end;
    for (int i = 0; i < 10; ++i) {
        if (Vector3::SignedAngle(toTarget, (head - center).normalized(), plane.normal) * side <=
            0.0f) {
            backSwingTime = Now();
            return;
        }
        // A factor of 2 runs past the older pose by the same angle: from 30 degrees now and 25
        // before it gives 20. Each pass so goes two steps further back.
        const Vector3 armNext = Vector3::SlerpUnclamped(armNew, armOld, 2.0f);
        const Vector3 shaftNext = Vector3::SlerpUnclamped(shaftNew, shaftOld, 2.0f);
        armNew = armOld;
        shaftNew = shaftOld;
        armOld = armNext;
        shaftOld = shaftNext;
        // The directions are extrapolated but the lengths stay as they are now, so the links do
        // not stretch.
        head = center + armOld.normalized() * armLength + shaftOld.normalized() * shaftLength;
    }
    // Zero marks a takeaway that could not be traced back to the ball.
    backSwingTime = 0.0f;
}

// Each marker that is set is stood on the ball with its up axis turned along one direction of the
// last shot.
void Club::DebugDirections() {
    if (!ballState) {
        return;
    }
    const Vector3 ball = ballState->transform().position();
    const std::pair<engine::Ref<engine::Transform>*, Vector3> marks[] = {
        {&debugCylinder2, clubPath},
        {&debugCylinder3, clubFaceSideDir},
        {&debugCylinder6, launchDirection}};
    for (const auto& [mark, along] : marks) {
        if (*mark) {
            (*mark)->SetPositionAndRotation(ball, Quaternion::FromToRotation(Vector3::up(), along));
        }
    }
}

}  // namespace Tarsel
