/*
 * Brings a ball on the ground to rest under one of two physics models and guards where it may be.
 * UpdateStopState chooses the model: each slows the body by its own rule, then calls StopBall once
 * the ball is slow enough. StopBall clears the motion and switches the ball's state, while
 * StopEnable clears the motion alone. FixedUpdate pins, lifts or brakes the ball, and LateUpdate
 * holds a frozen one in place. The methods share timer and checkingSlope, which carry the stop
 * decision from one step to the next.
 */
#include "shot/BallStopper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "account/ClubsInfo.h"
#include "course/ProceduralTerrain.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallSpin.h"
#include "shot/BallSpinV2.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ClubId.h"
#include "shot/ClubType.h"
#include "shot/WeatherManager.h"

namespace Tarsel {

using engine::Vector3;

namespace {

// A ball at rest: no speed above the smallest float step.
constexpr float kAtRest = std::numeric_limits<float>::denorm_min();

// Without weather the turf is dry.
float TurfHumidity() {
    WeatherManager* weather = WeatherManager::instance();
    return weather != nullptr ? weather->turfHumidity : 0.0f;
}

// Without a turn manager the ball counts as locally controlled, so a placed ball is still pinned.
bool HasLocalControl() {
    TurnManager* tm = TurnManager::instance();
    return tm == nullptr || tm->HasLocalControl();
}

bool PuttClubs() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->clubType == ClubType::Putt;
}

}  // namespace

// Looks the siblings up on first use and again on later calls for as long as no body was found, so
// callers need not wait for Start. It succeeds only with both a body and a ball state; the two
// spin components are optional and are tested where they are used. It is const so that the const
// getters can call it, which is why the references are mutable.
bool BallStopper::Bind() const {
    if (!body_) {
        ballState_ = GetComponent<BallState>();
        body_ = GetComponent<engine::Rigidbody>();
        spin_ = GetComponent<BallSpin>();
        spinV2_ = GetComponent<BallSpinV2>();
        if (body_) {
            body_->SetSleepThreshold(0.1f);
        }
    }
    return body_ && ballState_;
}

void BallStopper::OnEnable() {
    freeze = false;
}

void BallStopper::Start() {
    Bind();
}

// Version 0 selects the arcade model. Without a ball state the answer is false.
bool BallStopper::ArcadeModel() const {
    return ballState_ && ballState_->GetPhysicsVersion() == 0;
}

// ---- placing, hitting, stopping ----------------------------------------------------------------

void BallStopper::OnPlaceBall() {
    if (!Bind()) {
        return;
    }
    body_->SetVelocity(Vector3::zero());
    body_->SetAngularVelocity(Vector3::zero());
    body_->SetDrag(frictionAir);
    body_->SetAngularDrag(frictionAir);
    body_->SetUseGravity(true);
    checkingSlope = 0;
    // Rotation is locked for the putter only. Without a golf manager it stays free here, while
    // OnPoleHit locks it in that case.
    body_->SetFreezeRotation(PuttClubs());
    // FixedUpdate holds the placed ball at this x and z, so the position must be recorded on every
    // placing.
    placePos = transform().position();
}

// Prepares the body like OnPlaceBall but leaves its velocities and placePos alone.
void BallStopper::OnPoleHit() {
    if (!Bind()) {
        return;
    }
    body_->SetDrag(frictionAir);
    body_->SetAngularDrag(frictionAir);
    body_->SetUseGravity(true);
    checkingSlope = 0;
    body_->SetFreezeRotation(GolfManager::instance() == nullptr || PuttClubs());
    // A full club may send the ball a little past its longest carry; the putter, or no club at
    // all, keeps the default limit.
    maxAllowedDistance = defaultMaxExcess;
    const Club* club = Club::GetCurrentPlayerClub();
    if (club != nullptr && club->clubId != ClubId::Putt) {
        // With the default factor a club of maxDistance 200 gives a limit of 220, beyond which
        // FixedUpdate brakes an arcade ball.
        maxAllowedDistance = ClubsInfo::GetClub(club->clubId).maxDistance * distanceExcessFactor;
    }
}

// Takes the motion away without changing the ball's state, which is why it can be used alone at
// the pond. Gravity stays off until StopDisable, OnPlaceBall or OnPoleHit turns it on again.
void BallStopper::StopEnable() {
    if (!Bind()) {
        return;
    }
    body_->SetVelocity(Vector3::zero());
    body_->SetAngularVelocity(Vector3::zero());
    body_->SetUseGravity(false);
    // Leftover spin would block the first stop test in StopStateAerodynamic, which asks for a spin
    // rate of zero or less.
    if (!ArcadeModel() && spinV2_) {
        spinV2_->spinRate = 0.0f;
    }
}

void BallStopper::StopBall() {
    if (!Bind()) {
        return;
    }
    body_->SetAngularVelocity(Vector3::zero());
    StopEnable();
    ballState_->SetStateStop(false);
    if (!ArcadeModel() && spinV2_) {
        spinV2_->spinRate = 0.0f;
    }
}

void BallStopper::StopDisable() {
    if (Bind()) {
        body_->SetUseGravity(true);
    }
    checkingSlope = 0;
}

// The position is taken before anything else and LateUpdate returns the ball to it until freeze is
// cleared. The flag is set even when there is no body to halt.
void BallStopper::Freeze() {
    freezePosition = transform().position();
    if (Bind()) {
        body_->SetVelocity(Vector3::zero());
        body_->SetAngularVelocity(Vector3::zero());
    }
    freeze = true;
}

void BallStopper::OnCollisionExit(const engine::Collision& collision) {
    const engine::SceneObject* other = collision.gameObject();
    // Only leaving an object tagged terrain restores the drag; the end of a contact with anything
    // else changes nothing.
    if (other != nullptr && other->CompareTag("terrain") && Bind()) {
        body_->SetDrag(frictionAir);
        body_->SetAngularDrag(0.05f);
    }
}

// ---- every step and frame ----------------------------------------------------------------------

void BallStopper::FixedUpdate() {
    if (!Bind()) {
        return;
    }
    engine::Transform& t = transform();
    // Only x and z are pinned. The height stays free so that the ball can settle onto the ground.
    if (ballState_->IsPlaced() && HasLocalControl()) {
        const Vector3 p = t.position();
        t.SetPosition(Vector3(placePos.x, p.y, placePos.z));
    }
    // A ball below the floor height is lifted back to it and its stroke is ended, for example from
    // -5.3 to -4 with the default.
    if (t.position().y < minVerticalPos) {
        const Vector3 p = body_->position();
        body_->SetPosition(Vector3(p.x, minVerticalPos, p.z));
        ballState_->SetStateStop(false);
    }
    if (ballState_->IsStopped()) {
        ballState_->SetUponTerrain();
    }
    // Past the limit the horizontal speed loses 1 percent per step until it is down to
    // maxVelOnExcess, so 40 becomes 39.6 after one step. The vertical part is kept, so the ball
    // still falls normally.
    if (ArcadeModel() && !ballState_->stimpmeterMode && ballState_->IsHit() &&
        ballState_->GetDistanceOrigin(false) > maxAllowedDistance) {
        const Vector3 v = body_->velocity();
        const Vector3 flat(v.x, 0.0f, v.z);
        if (flat.magnitude() > maxVelOnExcess) {
            body_->SetVelocity(Vector3(v.x * decayOnExcess, v.y, v.z * decayOnExcess));
        }
    }
}

void BallStopper::LateUpdate() {
    if (!freeze) {
        return;
    }
    transform().SetPosition(freezePosition);
    if (Bind()) {
        body_->SetVelocity(Vector3::zero());
        body_->SetAngularVelocity(Vector3::zero());
    }
}

// ---- the stop test -----------------------------------------------------------------------------

void BallStopper::UpdateStopState(bool justTouch) {
    if (!Bind()) {
        return;
    }
    // The arcade routine makes its own checks for waiting, contact and the pond, so none of the
    // tests below apply to it.
    if (ArcadeModel()) {
        StopStateArcade(justTouch);
        return;
    }
    if (ballState_->IsWait()) {
        return;
    }
    // The pond comes before the stop and roll tests: the ball is held still there, but its state
    // is not switched to stopped.
    if (ballState_->IsAtPond()) {
        StopEnable();
        return;
    }
    if (ballState_->IsPlaced() && justTouch) {
        StopBall();
        return;
    }
    if (ballState_->IsHit() && ballState_->IsTouchingGround()) {
        StopStateAerodynamic();
    }
}

void BallStopper::StopStateAerodynamic() {
    const float dt = engine::Time::fixedDeltaTime();
    Vector3 velocity = body_->velocity();
    const float speed = velocity.magnitude();
    float friction = GetRollFriction();
    if (speed > 11.0f) {
        friction = GetFrictionForSpeed(friction, speed);
    }
    const float humidity = TurfHumidity();
    // The speed that rolling friction takes in one step; 5/7 is the factor for a solid ball
    // rolling without slipping. With a step of 0.02 s, friction 0.063, gravity 9.81 and dry turf
    // it is about 0.0088 m/s. A humidity of 1 makes it 2.5 times as large.
    const float delta = dt * friction * 5.0f / 7.0f * engine::Physics::gravity().magnitude() *
                        (1.0f + 1.5f * humidity);
    const float spin = spinV2_ ? spinV2_->spinRate : 0.0f;
    // The ball counts as nearly stopped when one step's friction exceeds half its speed, below
    // about 0.018 m/s in the example above. Two such steps in a row are needed, so a ball that
    // gains speed again in between, as on a slope, starts the count anew.
    if (delta > speed * 0.5f && spin <= 0.0f) {
        ++checkingSlope;
        if (checkingSlope >= 2) {
            StopBall();
            checkingSlope = 0;
            return;
        }
    } else {
        checkingSlope = 0;
    }
    float newSpeed = speed;
    // Guards the division by speed below. The larger of a speed-proportional loss and the constant
    // one applies; at gravity 9.81 on dry turf the proportional loss takes over above about 11
    // m/s, whatever the friction. The result is cut off at zero so that friction cannot reverse
    // the ball.
    if (speed > 0.0f) {
        newSpeed =
            std::max(0.0f, speed - std::max(speed * (0.04f / 0.063f) * friction * dt, delta));
        velocity = velocity / speed * newSpeed;
        body_->SetVelocity(velocity);
    }
    // A second way to rest, for a ball that creeps on or still has spin. On the green the limit is
    // 0.02 m/s, and counting from zero the 201st slow step in a row stops it. One faster step
    // clears the count.
    if (newSpeed < GetSleepSpeed() * 0.1f) {
        timer += 1.0f;
        if (timer > 200.0f) {
            StopBall();
        }
    } else {
        timer = 0.0f;
    }
}

// The first flag that is set wins, in the order tested, so a ball marked both green and bunker is
// treated as on the green. When no flag is set lie is left untouched and the caller must use its
// own fallback.
bool BallStopper::CurrentLie(Lie& lie) const {
    const BallData& d = ballState_->data;
    if (d.atGreen) {
        lie = {decayGreen, sleepSpeedGreen, minDotNormalGreen, bounceGreen, true};
    } else if (d.atBunker) {
        lie = {decayBunker, sleepSpeedBunker, minDotNormalBunker, bounceBunker, false};
    } else if (d.atGrass) {
        lie = {decayGround, sleepSpeedGround, minDotNormalGround, bounceGround, false};
    } else if (d.atRough2) {
        lie = {decayRough2, sleepSpeedRough2, minDotNormalRough2, bounceRough2, false};
    } else if (d.atRough3) {
        lie = {decayRough3, sleepSpeedRough3, minDotNormalRough3, bounceRough3, false};
    } else {
        return false;
    }
    return true;
}

void BallStopper::StopStateArcade(bool justTouch) {
    if (ballState_->IsWait() || !ballState_->IsTouchingGround()) {
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    if (body_->velocity().magnitude() <= kAtRest) {
        // A struck ball that the contacts brought to rest (at the bottom of a cup, against a
        // wall) is at rest too: left in flight it would never end its stroke.
        if ((ballState_->IsPlaced() && justTouch) || ballState_->IsHit()) {
            StopBall();
        }
    } else {
        // With a unit normal this is the cosine of the slope: 1 on level ground, 0.96 at about 16
        // degrees and 0.8 at about 37 degrees.
        const float flatness = Vector3::Dot(ballState_->surfaceNormal, Vector3::up());
        float needed = 0.0f;
        Vector3 v;
        Lie lie{};
        if (CurrentLie(lie)) {
            const float speed = body_->velocity().magnitude();
            // Every step above twice the sleep speed sets the timer back to 10 seconds, and slower
            // steps run it down. On grass that limit is 1 m/s, so after a faster step a ball may
            // creep for 10 seconds before it is forced to rest.
            timer = speed > 2.0f * lie.sleepSpeed ? 10.0f : timer - dt;
            if (lie.green) {
                GreenSlope();
            }
            // Read again because GreenSlope may just have changed the body's velocity.
            v = body_->velocity();
            // On ground steeper than the lie allows no decay is applied, so the ball keeps rolling
            // down.
            if (flatness > lie.flatness) {
                v = GetDecay(v, lie.decay, lie.sleepSpeed);
                if (lie.green) {
                    body_->SetAngularVelocity(GetDecay(body_->angularVelocity(), lie.decay, 0.0f));
                }
            }
            if (justTouch) {
                // Damps the rebound at first contact only: the default bunker factor 0 removes it,
                // while the green's 1 leaves it whole.
                v.y *= lie.bounce;
            }
            needed = lie.flatness;
        }
        body_->SetVelocity(v);
        // When time is up the ball is halted and the slope demand dropped to 0, so any surface
        // that does not face downwards can hold it.
        if (timer <= 0.0f) {
            body_->SetVelocity(Vector3::zero());
            needed = 0.0f;
        }
        if (body_->velocity().magnitude() <= kAtRest) {
            bool grips = false;
            if (ballState_->terrainCollider) {
                if (const auto& material = ballState_->terrainCollider->sharedMaterial()) {
                    grips = material->dynamicFriction >= 0.5f || material->staticFriction >= 0.5f;
                }
            }
            // Zero speed alone is not enough: the ground must be flat enough or have a friction of
            // at least 0.5. Otherwise the state stays as it is and gravity can set the ball moving
            // again.
            if (flatness >= needed || grips) {
                StopBall();
            }
        }
    }
    // Runs after both branches, so a ball touching ground at the pond loses its motion and gravity
    // even if no stop was reached.
    if (ballState_->IsAtPond()) {
        StopEnable();
    }
}

// Extra braking on the green, applied straight to the body before the normal decay. It is skipped
// while the ball still has arcade spin.
void BallStopper::GreenSlope() {
    if (spin_ && spin_->spin >= 0.01f) {
        return;
    }
    const Vector3 v = body_->velocity();
    const float speed = v.magnitude();
    // A ball that sinks faster than the limit is rolling downhill and is left to run.
    if (v.y <= minSlopeForDecay) {
        return;
    }
    // With the defaults, 0.15 m/s becomes 0.12, while anything under about 0.067 is set to zero.
    // Speeds above decayGreenMax match neither branch and stay unchanged.
    if (speed < greenMinSpeed) {
        body_->SetVelocity(speed < greenMinSpeed / 3.0f ? Vector3::zero() : v * 0.8f);
    } else if (speed <= decayGreenMax) {
        body_->SetVelocity(v * (1.0f - decayGreen));
    }
}

// ---- tables ------------------------------------------------------------------------------------

float BallStopper::GetRollFriction() const {
    if (!Bind()) {
        return rollFrictions[1];
    }
    if (ballState_->IsAtGreen()) {
        GolfManager* gm = GolfManager::instance();
        if (gm != nullptr && gm->IsPuttingGreen() && !ballState_->stimpmeterMode &&
            gm->proceduralTerrain) {
            // Green speed 7 maps to the first entry and 14 to the last, and values outside are
            // clamped. Speed 11 gives index 4, the same entry that is used when this condition
            // fails.
            const int index = std::clamp(gm->proceduralTerrain->greenSpeed - 7, 0, 7);
            return rollFrictionGreen[index];
        }
        return rollFrictionGreen[4];
    }
    const int zone = static_cast<int>(ballState_->GetTurfZone());
    return rollFrictions[std::clamp(zone, 0, 6)];
}

// Meant for speeds above 11, as the caller ensures, since below that the line would fall under the
// given friction. At 43.5 m/s, halfway, a friction of 0.6 becomes 1.3.
float BallStopper::GetFrictionForSpeed(float friction, float speed) {
    if (speed > 76.0f) {
        return 2.0f;
    }
    return friction + (2.0f - friction) * (speed - 11.0f) / 65.0f;
}

float BallStopper::GetSleepSpeed() const {
    if (!Bind()) {
        return 1.0f;
    }
    Lie lie{};
    return CurrentLie(lie) ? lie.sleepSpeed : 1.0f;
}

// In every mode the vertical part is returned unchanged, yet it counts in the speed compared with
// m. A ball that is still bouncing is therefore not cut to zero horizontally.
Vector3 BallStopper::GetDecay(const Vector3& v, float d, float m) const {
    const float speed = v.magnitude();
    Vector3 out = v;
    if (decayMode == 1) {
        out.x *= 1.0f - d;
        out.z *= 1.0f - d;
        if (speed * (1.0f - d) < m) {
            out.x = out.z = 0.0f;
        }
        return out;
    }
    if (decayMode == 2) {
        Vector3 a = v * (1.0f - d);
        Vector3 b = v * (1.0f - d / speed);
        // At zero speed the division by speed gives values that are not finite, so the
        // proportional result is used instead.
        if (!std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.z)) {
            b = a;
        }
        // The stronger decay wins: the proportional one above 1 m/s, the fixed loss of d just
        // below it.
        const Vector3 chosen = b.magnitude() < a.magnitude() ? b : a;
        out.x = chosen.x;
        out.z = chosen.z;
        if (chosen.magnitude() < m) {
            out.x = out.z = 0.0f;
        }
        return out;
    }
    // Any other mode takes the same amount k off x and z. For (3, 0, 4) and d 0.03 the speed is 5
    // and k 0.15, giving (2.85, 0, 3.85). Below 1 m/s k stays at d, so the ball reaches zero
    // instead of slowing forever.
    const float k = std::max(speed * d, d);
    const auto towardsZero = [k](float c) {
        // Each component stops at zero, so a k larger than the component cannot turn it round.
        return c > 0.0f ? std::max(0.0f, c - k) : std::min(0.0f, c + k);
    };
    out.x = towardsZero(v.x);
    out.z = towardsZero(v.z);
    if (out.magnitude() < m) {
        out.x = out.z = 0.0f;
    }
    return out;
}

}  // namespace Tarsel
