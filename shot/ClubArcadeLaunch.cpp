// The club's arcade launch: the hands' speed on a response curve, shaped by the swing ring, the
// club's pose at contact, and the ball's velocity, backspin and side error that follow from them.
#include <algorithm>
#include <cmath>

#include "core/VectorUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "platform/VRController.h"
#include "round/GolfManager.h"
#include "shot/BallSpin.h"
#include "shot/BallState.h"
#include "shot/BallStopper.h"
#include "shot/Club.h"
#include "shot/DebugSwing.h"
#include "shot/LaunchMath.h"
#include "shot/ShotDetails.h"
#include "shot/Swing.h"

namespace Tarsel {

using engine::Quaternion;
using engine::Vector3;

namespace {

float Step() {
    return engine::Time::fixedDeltaTime();
}

Swing* RoundSwing() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->swing ? gm->swing.get() : nullptr;
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// ---- the contact step ------------------------------------------------------------------------

void Club::UpdatePhysicsV0() {
    speed = CalculateNonLinearSpeedV0(GetCurrentSpeedV0());
    direction = SwingDirection();
    if (!(ballState->IsPlaced() || ballState->IsStopped()) || ballState->IsHit()) {
        return;
    }
    const Vector3 contact = ballState->transform().position() - direction * BallRadius();
    if (!IsBallOverlapped() && !HeadPassedBall(contact)) {
        return;
    }
    engine::Transform& self = transform();
    const Vector3 savedPosition = self.position();
    const Quaternion savedRotation = self.rotation();
    const float t = GetClubInterpolationOnHitBallV0(contact);
    hitInterpolation = t;
    RewindClubV0(t, contact);
    // After the rewind the head must lie within 0.3 of the contact point, or the step counts as no
    // strike; the pose is restored either way.
    if (Vector3::Distance(ClubEndPosition(), contact) < 0.3f) {
        // absoluteDirection is set first, because the next two calls fall back on it when the
        // track gives no direction.
        absoluteDirection = CalculateDirectionV0(t, direction);
        direction = CalculateLateralDirV0(t);
        attackAngle = CalculateAttackAngleV0(t);
        forcedPitch = CalculateForcedPitchV0();
        // The ring's bonus shapes the speed of the strike.
        speed = ApplySwingToVelocityV0(speed);
        ApplyForce(true, true, false);
    }
    self.SetPositionAndRotation(savedPosition, savedRotation);
}

float Club::GetCurrentSpeedV0() const {
    if (!HandTracked()) {
        return GetControllerVelocity().magnitude();
    }
    float fastest = 0.0f;
    for (Controller c : {Controller::Touch, Controller::RTouch, Controller::LTouch}) {
        fastest = std::max(fastest, VRController::GetLocalControllerVelocity(c).magnitude());
    }
    return fastest;
}

// With a top of 10, compExp 0.5 and maxSpeed 12, a speed of 2.5 becomes 0.25^0.5 * 12 = 6; from 10
// upwards the result is 12. Putts skip the curve.
float Club::CalculateNonLinearSpeedV0(float s) const {
    if (puttMode) {
        return s;
    }
    const float top = isBot ? maxSpeed : tuning().highSpeed;
    const float a = std::min(s, top) / top;
    return std::clamp(std::pow(a, tuning().compExp), 0.0f, 1.0f) * maxSpeed;
}

// 0 is the present head position and 1 the one stored in prev2ClubEndPos, so t goes with
// last2Position and last2Rotation; CalculateShot's t goes with the last pose and cannot be swapped
// for it.
float Club::GetClubInterpolationOnHitBallV0(const Vector3& contact) const {
    const Vector3 now = ClubEndPosition();
    const Vector3 segment = prev2ClubEndPos - now;
    const float lengthSq = segment.sqrMagnitude();
    if (lengthSq <= 0.0f) {
        return 0.0f;
    }
    return std::clamp(Vector3::Dot(contact - now, segment) / lengthSq, 0.0f, 1.0f);
}

// Position and rotation are blended separately, so the head follows a curve and may land farther
// from the contact than the nearer end. With c = 0.05, d = 0.20 and m = 0.08 the present pose is
// put back. c and d must be measured before the move.
void Club::RewindClubV0(float t, const Vector3& contact) {
    engine::Transform& self = transform();
    const Vector3 position = self.position();
    const Quaternion rotation = self.rotation();
    const float c = Vector3::Distance(ClubEndPosition(), contact);
    const float d = Vector3::Distance(prev2ClubEndPos, contact);
    self.SetPositionAndRotation(position + (last2Position - position) * std::clamp(t, 0.0f, 1.0f),
                                Quaternion::Slerp(rotation, last2Rotation, t));
    const float m = Vector3::Distance(ClubEndPosition(), contact);
    if (c < d && m > c) {
        self.SetPositionAndRotation(position, rotation);
    } else if (c >= d && m > d) {
        self.SetPositionAndRotation(last2Position, last2Rotation);
    }
}

// Compares a point one unit ahead of the controller in the blended and the oldest pose. p2 lies
// 0.01 further towards the old one, so p1 - p2 points the way the hands moved. With no gap, or at
// t = 1 where the points coincide, defaultDir is returned.
Vector3 Club::CalculateDirectionV0(float t, const Vector3& defaultDir) const {
    const float k = std::clamp(t, 0.0f, 1.0f);
    const Vector3 holder = HolderPosition();
    const Vector3 position = holder + (last2ContPosition - holder) * k;
    const Quaternion rotation = Quaternion::Slerp(HolderRotation(), last2ContRotation, t);
    const Vector3 a = position + rotation * Vector3::forward();
    const Vector3 b = last2ContPosition + last2ContRotation * Vector3::forward();
    const float gap = Vector3::Distance(a, b);
    if (gap <= 0.0f) {
        return defaultDir;
    }
    const Vector3 p1 = a + (b - a) * k;
    const Vector3 p2 = a + (b - a) * std::clamp(t + 0.01f / gap, 0.0f, 1.0f);
    return p1 == p2 ? defaultDir : (p1 - p2).normalized();
}

Vector3 Club::CalculateLateralDirV0(float t) const {
    return LaunchMath::Flat(CalculateDirectionV0(t, absoluteDirection)).normalized();
}

// A descending path is positive here, the opposite of GetVerticalAngle: 5 degrees below the
// horizon is 85 from down and gives +5.
float Club::CalculateAttackAngleV0(float t) const {
    if (debugAttackAngle != 0.0f) {
        return debugAttackAngle;
    }
    return std::clamp(
        90.0f - Vector3::Angle(CalculateDirectionV0(t, absoluteDirection), Vector3::down()),
        minAttackAngle, maxAttackAngle);
}

float Club::CalculateForcedPitchV0() const {
    if (debugForcedPitch != 0.0f) {
        return debugForcedPitch;
    }
    return std::clamp(90.0f - Vector3::Angle(GetFaceDir(), Vector3::up()) - angle, minForcedPitch,
                      maxForcedPitch);
}

// Also stores swingBonus, which ApplyClubForceV0 reads later, and hitSpeed. A bot's bonus is its
// share of maxSpeed; a player without a ring gets 0.
float Club::ApplySwingToVelocityV0(float vel) {
    if (clubType == ClubType::Putt) {
        return vel;
    }
    Swing* ring = RoundSwing();
    const float a = isBot ? vel / maxSpeed : (ring != nullptr ? ring->GetBonus() : 0.0f);
    swingBonus = a;
    hitSpeed = vel;
    if (puttMode) {
        return vel;
    }
    if (vel > 0.2f && a > 0.4f && ring != nullptr) {
        vel = std::max(ring->GetSpeed() * 0.5f + 0.2f, vel);
        hitSpeed = vel;
    }
    // The bonus blends full speed with a curve that flattens below maxSpeed - swingInfluence. With
    // maxSpeed 10, swingInfluence 2, vel * velocityExp = 1 and a bonus of 0.5: 5 + 0.5 * 8 * 0.5 =
    // 7. A bonus of 1 gives maxSpeed whatever the hands did.
    return maxSpeed * a +
           (1.0f - a) * (maxSpeed - swingInfluence) * (1.0f - std::pow(2.0f, -vel * velocityExp));
}

// ---- the launches ------------------------------------------------------------------------------

bool Club::SetLaunchVelocity(const Vector3& velocity) {
    // Tested before anything is written, so a refused launch leaves the body's velocity and
    // arcadeLaunched_ as they were.
    if (!Finite(velocity)) {
        engine::Log::Error("Shot refused: the arcade launch velocity is not a number");
        return false;
    }
    ballRb->SetVelocity(Vantor::VectorUtil::Sanitize(velocity));
    ballRb->SetAngularVelocity(Vector3::zero());
    arcadeLaunched_ = true;
    return true;
}

float Club::ApplyClubForceV0() {
    const ClubTuning& k = tuning();
    if (ballSpin) {
        ballSpin->bSpin = 0.0f;
    }
    float force = GetForce() * k.globalForceFactor * forceBias;
    float v = debugVel != 0.0f ? debugVel : speed;
    // From here hitSpeed is the shaped speed, replacing the hand speed that ApplySwingToVelocityV0
    // stored; the spin and the evaluation use it.
    hitSpeed = v;

    Vector3 push;
    float sideAngle = 0.0f;
    float alignment = 0.0f;
    if (debugDirection != Vector3::zero()) {
        push = debugDirection;
    } else {
        push = LaunchMath::Flat(
                   (GetClubFaceDir() + direction * k.lateralDirInfluence * hitSpeed).normalized())
                   .normalized();
        const float error = debugLateralAngle != 0.0f
                                ? debugLateralAngle
                                : Vector3::SignedAngle(push, direction, Vector3::up());
        sideAngle = debugLateralAngle != 0.0f ? error : std::min(error, 90.0f);
        DebugSwing::SetError(error);
        alignment = Vector3::Dot(push, direction);
        // 0.96 is the cosine of about 16 degrees; within that the strike counts as straight and
        // loses no force. At 0.8 the factor is (1 + 0.8) / 2 = 0.9 raised to the tuning exponent.
        if (alignment >= 0.96f) {
            alignment = 1.0f;
        }
        // A face turned back from the path pushes the ball the other way.
        force *= std::pow((engine::Mathf::Sign(alignment) + alignment) * 0.5f,
                          k.forceReductionBySideAngle);
    }

    if (BallStopper* stopper = ballState->GetComponent<BallStopper>()) {
        ballRb->SetDrag(stopper->frictionAir);
    } else {
        ballRb->SetDrag(ballState->frictionAir);
    }
    ballRb->SetAngularDrag(0.05f);

    Vector3 launch;
    if (alignment >= 0.0f) {
        launch = LaunchMath::GetDirectionForAngle(push, std::max(2.0f, angle + forcedPitch));
        if (ballSpin) {
            // The two forms differ near straight: 10 degrees gives 0.11 by angle, but 0 by
            // alignment, which has been rounded up to 1.
            ballSpin->error =
                k.horizSpinFactor * (k.spinInterpByAngle
                                         ? sideAngle / 90.0f
                                         : (1.0f - alignment) * engine::Mathf::Sign(sideAngle));
        }
    } else {
        launch = LaunchMath::GetDirectionForAngle(push, 8.0f);
    }

    Swing* ring = RoundSwing();
    const SwingEval eval = ring != nullptr ? ring->EvaluateSwing(hitSpeed, swingBonus)
                                           : Swing::Evaluate(hitSpeed, swingBonus);

    // Both reductions scale from 90 degrees: an attack of -9 gives 0.9 raised to its exponent, and
    // so does a forcedPitch of 9 with its own. A positive attack adds force instead, reaching 1 +
    // forceIncreaseByAttackAngle at maxAttackAngle.
    if (attackAngle < 0.0f) {
        force *= std::pow((90.0f - std::min(-attackAngle, 90.0f)) / 90.0f,
                          k.forceReductionByAttackAngle);
    } else if (attackAngle > 0.0f) {
        force *= attackAngle / maxAttackAngle * k.forceIncreaseByAttackAngle + 1.0f;
    }
    if (forcedPitch > 0.0f) {
        force *= std::pow((90.0f - std::min(std::fabs(forcedPitch), 90.0f)) / 90.0f,
                          k.forceReductionByForcedPitch);
    }
    v *= linearForceTweak;

    Vector3 velocity;
    float bSpin = 0.0f;
    // With lift on, forceSpin replaces force, so the reductions worked out above have no effect
    // and the backspin is fixed.
    if (enableLift) {
        velocity = launch * (v * forceSpin);
        bSpin = 0.2f;
    } else {
        if (k.faceFromClubEnd) {
            launch = GetFaceDir();
        }
        velocity = launch * (v * force);
        // With spin factors of 1, a hitSpeed of 9, an angle of 30 and pitch plus attack of 5, this
        // term is 3 * 30 = 90 and the next adds 3 * 5 * 2 = 30. This one stops growing at a speed
        // of 3.
        bSpin = spinBias * std::min(hitSpeed, 3.0f) * angle * spinFactor * k.globalSpinFactor;
        bSpin += spinFactor * std::sqrt(std::max(hitSpeed, 0.0f)) * (forcedPitch + attackAngle) *
                 2.0f * k.globalSpinFactor * spinBias;
    }
    DebugSwing::SetForcedLoft(forcedPitch);
    DebugSwing::SetAttackAngle(attackAngle);
    if (ballState->IsAtRough2()) {
        velocity *= 0.93f;
    } else if (ballState->IsAtRough3()) {
        velocity *= 0.85f;
    } else if (ballState->IsAtBunker()) {
        velocity *= 0.6f;
    }
    if (!SetLaunchVelocity(velocity)) {
        return v;
    }
    if (ballSpin) {
        ballSpin->enableLift = enableLift;
        ballSpin->bSpin = bSpin;
    }
    // The ball is moved one step by hand, 0.4 at a speed of 20 and a step of 0.02 s. That can take
    // it below ground, so the terrain check has to follow.
    ballRb->SetPosition(ballRb->position() + ballRb->velocity() * Step());
    if (ballState->IsUnderTerrain()) {
        ballState->SetUponTerrain();
    }

    if (eval == SwingEval::Great && !greatShotClip.empty()) {
        audioClip = greatShotClip;
    } else if (!veltroShotClip.empty() && EquippedWoodIsVeltro()) {
        audioClip = veltroShotClip;
    } else if (!normalShotClip.empty()) {
        audioClip = normalShotClip;
    }
    // The launch monitor has no club numbers of an arcade strike.
    const Vector3 schema(-1.0f, 0.0f, 0.0f);
    lastLaunch = LaunchRecord{};
    lastLaunch.clubPath = schema;
    lastLaunch.clubFaceSideDir = schema;
    lastLaunch.attackAngle = attackAngle;
    // forcedPitch is an offset, so the club's angle is added to give the full loft.
    lastLaunch.dynamicLoft = angle + forcedPitch;
    if (ShotDetails* monitor = ShotDetails::Current()) {
        monitor->SetSwingSchema(schema, schema, 0.0f);
        monitor->SetSwingData(0.0f, attackAngle, lastLaunch.dynamicLoft, 0.0f, false);
        monitor->SetLaunchData(0.0f, 0.0f, 0.0f, 0.0f, false);
    }
    return v;
}

float Club::ApplyPuttForceV0(bool firstImpulse) {
    if (ballSpin) {
        ballSpin->bSpin = 0.0f;
    }
    Vector3 push;
    float depth = 0.0f;
    bool overlap = false;
    if (ballCollider && headCollider) {
        const engine::Transform& head = headCollider->transform();
        overlap = engine::Physics::ComputePenetration(
            *ballCollider, ballRb->position(), ballRb->rotation(), *headCollider, head.position(),
            head.rotation(), push, depth);
    }
    if (overlap && depth > 0.0f) {
        const Vector3 end = ClubEndPosition();
        // Seen from the club's end, 90 degrees or more between the ball's previous and present
        // places means they lie on opposite sides. The ball then leaves by the far side: radius
        // 0.021, depth 0.01 and width 0.02 move it 0.042 - 0.01 + 0.02 = 0.052.
        const float a = Vector3::Angle(ballRb->position() - end, prevPosBall - end);
        if (a < 90.0f) {
            ballRb->SetPosition(ballRb->position() + push * depth);
        } else {
            // The head went through the ball's centre: out at the far side.
            ballRb->SetPosition(ballRb->position() -
                                push * (2.0f * BallRadius() - depth + clubWidth));
            push = -push;
        }
    } else {
        push = -transform().right();
    }
    if (debugDirection != Vector3::zero()) {
        direction = debugDirection;
    }
    if (debugOtherDirection != Vector3::zero()) {
        push = debugOtherDirection;
    }
    Vector3 roll = Vector3::Slerp(push, Vector3::up(), angle / 90.0f);
    const engine::RaycastHit ground = ballState->GetGround();
    if (ground.collider != nullptr) {
        const Vector3 n = ground.normal;
        // For a unit normal this removes the part of the roll that leaves the ground, so loft
        // raises the putt only where no ground is found. The length is not restored, which costs a
        // little speed.
        roll = Vector3::Cross(n, Vector3::Cross(roll, n));
    }
    const float v = debugVel != 0.0f ? debugVel : speed;
    const Vector3 velocity = roll * (GetForce() * Vector3::Dot(push, direction) * v);
    if (!Finite(velocity)) {
        engine::Log::Error("Shot refused: the arcade putt velocity is not a number");
        return v;
    }
    // A putt never slows a ball that already runs faster.
    if (velocity.magnitude() > ballRb->velocity().magnitude()) {
        ballRb->SetVelocity(Vantor::VectorUtil::Sanitize(velocity));
    }
    ballRb->SetAngularVelocity(Vector3::zero());
    arcadeLaunched_ = true;
    if (firstImpulse) {
        ballRb->SetPosition(ballRb->position() + ballRb->velocity() * (Step() * hitInterpolation));
    }
    ballState->SetUponTerrain();
    return v;
}

// ---- the shot planner's questions --------------------------------------------------------------

float Club::GetForceV0(SwingEval, float sp2) {
    if (clubType == ClubType::ClassicPutt) {
        return forceGo * sp2 * 1.85f;
    }
    // This call can overwrite swingBonus and hitSpeed, so asking for a force may change the club's
    // state. The evaluation passed in plays no part.
    return ApplySwingToVelocityV0(sp2) * forceGo;
}

float Club::GetBSpinV0(SwingEval shotEval, float hitSp) const {
    if (clubType == ClubType::ClassicPutt) {
        return 0.0f;
    }
    if (enableLift) {
        return shotEval == SwingEval::Great ? 0.6f : 0.2f;
    }
    return std::min(hitSp, 3.0f) * angle * spinFactor;
}

// A negative loft selects the club's own angle; 0 is a real value and keeps dir unchanged.
Vector3 Club::GetDirWithLoftV0(const Vector3& dir, float loft) const {
    return Vector3::Slerp(dir, Vector3::up(), (loft < 0.0f ? angle : loft) / 90.0f);
}

void Club::ApplySimulationV0() {
    // Checked here because both launches dereference the ball and its body without a test. They
    // use the speed, direction and angles already stored in the club.
    if (!ballState || !ballRb) {
        return;
    }
    if (puttMode) {
        ApplyPuttForceV0(true);
    } else {
        ApplyClubForceV0();
    }
}

}  // namespace Tarsel
