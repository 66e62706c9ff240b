/*
 * Steers the ball with the forces of the arcade spin model, and stays idle when the ball's physics
 * version is above 0. OnPoleHit loads the spin, each physics step then applies lift in the air, a
 * pull on the ground and a sideways error force while spin and error fade, and terrain contact
 * brakes the ball. The ground pull waits for two flags in order: a terrain contact sets
 * justHitGround, and the end of a contact turns that into firstHit.
 */
#include "shot/BallSpin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "round/GolfManager.h"
#include "shot/BallStateBase.h"

namespace Tarsel {

// An object without a ball state counts as arcade here, though FixedUpdate still does nothing
// without one.
bool BallSpin::ArcadeModel() const {
    const BallStateBase* ball = GetComponent<BallStateBase>();
    return ball == nullptr || ball->GetPhysicsVersion() <= 0;
}

void BallSpin::OnPoleHit() {
    if (!ArcadeModel()) {
        return;
    }
    spin = bSpin;
    const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    const engine::Vector3 v = body != nullptr ? body->velocity().normalized() : engine::Vector3();
    // The side vector is horizontal and square to the flight; crossing it with the flight again
    // gives the lift direction, square to the flight and on its upper side.
    const engine::Vector3 side = engine::Vector3::Cross(v, engine::Vector3::up());
    if (enableLift) {
        spinDir = engine::Vector3::Cross(side, v);
    }
    if (enableOnGroundSpin) {
        hitPosition = transform().position();
    }
    errorDir = side;
    justHitGround = false;
    firstHit = false;
}

void BallSpin::FixedUpdate() {
    const BallStateBase* ball = GetComponent<BallStateBase>();
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (ball == nullptr || body == nullptr || ball->GetPhysicsVersion() > 0 || ball->IsStopped()) {
        return;
    }
    const engine::Vector3 velocity = body->velocity();
    const engine::Vector3 v = velocity.normalized();
    const float s = velocity.magnitude();
    errorDir = engine::Vector3::Cross(v, engine::Vector3::up());
    const bool onGround = ball->IsTouchingGround();
    if (enableLift && !onGround) {
        spinDir = engine::Vector3::Cross(errorDir, v);
        body->AddForce(spinDir * (spin * s * liftFactor));
    }
    // firstHit holds the pull back until the ball has left its first ground contact, so the
    // landing itself is handled by OnCollisionEnter alone.
    if (enableOnGroundSpin && onGround && firstHit) {
        // Near the cup the backspin draws the ball to it, elsewhere back to where it was struck.
        engine::Vector3 target = hitPosition;
        if (ball->IsAtHoleHelper()) {
            GolfManager* gm = GolfManager::instance();
            if (engine::Transform* hole = gm != nullptr ? gm->GetCurrentHole() : nullptr) {
                target = hole->position();
            }
        }
        // The direction is normalized, so the pull depends on the spin and not on how far away the
        // target is.
        if (s <= maxGroundVelocity) {
            body->AddForce((target - transform().position()).normalized() *
                           (spin * onGroundSpinForce));
        }
        if (body->drag() > 15.0f) {
            spin = 0.0f;
        }
    }
    body->AddForce(errorDir * (error * s * 0.5f));
    error *= spinDecay;
    // With ground spin on and lift off, a ball faster than maxGroundVelocity keeps its spin, so
    // that it is still there once the ball is slow enough for the pull.
    if (!(enableOnGroundSpin && s > maxGroundVelocity && !enableLift)) {
        spin *= spinDecay;
    }
    // Below minSpin the spin is halved in each step, and under a tenth of minSpin it is dropped,
    // which ends the long tail of the decay. With minSpin 1, a spin of 0.15 becomes 0.075 and then
    // 0.
    if (spin < minSpin) {
        spin *= 0.5f;
        if (spin < minSpin / 10.0f) {
            spin = 0.0f;
        }
    }
    // The error can push to either side, so its size is compared without the sign.
    if (std::fabs(error) < minSpin) {
        error = 0.0f;
    }
}

void BallSpin::OnCollisionEnter(const engine::Collision& collision) {
    const engine::SceneObject* other = collision.gameObject();
    if (other == nullptr || !other->CompareTag("terrain") || !ArcadeModel()) {
        return;
    }
    const BallStateBase* ball = GetComponent<BallStateBase>();
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (enableOnGroundSpin && body != nullptr) {
        if (ball != nullptr && ball->IsHit()) {
            justHitGround = true;
        }
        // The share of the velocity used for braking grows with the spin and stops at 0.9. With
        // spin 4 and onHitGroundSpinForce 0.1 it is 0.4, so a velocity of 10 along x gives an
        // impulse of -4 along x; the vertical part is also scaled by bounceCancellation.
        const float m = std::min(0.9f, spin * onHitGroundSpinForce);
        const engine::Vector3 v = body->velocity();
        body->AddForce(engine::Vector3(-v.x * m, 0.0f, -v.z * m), engine::ForceMode::Impulse);
        body->AddForce(engine::Vector3::up() * (-v.y * m * bounceCancellation),
                       engine::ForceMode::Impulse);
    }
    // Runs after the braking, which must still see the spin from before this contact, and applies
    // even with ground spin off.
    spin *= spinDecayOnHit;
}

void BallSpin::OnCollisionExit(const engine::Collision&) {
    if (ArcadeModel() && justHitGround) {
        justHitGround = false;
        firstHit = true;
    }
}

// Clears what the last stroke left in spin and in the contact flags; bSpin and error stay as they
// are.
void BallSpin::OnPlaceBall() {
    if (!ArcadeModel()) {
        return;
    }
    spin = 0.0f;
    justHitGround = false;
    firstHit = false;
}

void BallSpin::CopyState(const BallSpin& src) {
    spinDecay = src.spinDecay;
    spinDecayOnHit = src.spinDecayOnHit;
    minSpin = src.minSpin;
    enableLift = src.enableLift;
    enableOnGroundSpin = src.enableOnGroundSpin;
    onGroundSpinForce = src.onGroundSpinForce;
    onHitGroundSpinForce = src.onHitGroundSpinForce;
    maxGroundVelocity = src.maxGroundVelocity;
    liftFactor = src.liftFactor;
    spin = src.spin;
    spinDir = src.spinDir;
    bSpin = src.bSpin;
    error = src.error;
    errorDir = src.errorDir;
    justHitGround = src.justHitGround;
    firstHit = src.firstHit;
    hitPosition = src.hitPosition;
}

// The order of the list is the format: Deserialize reads the values back by position.
engine::Json BallSpin::Serialize() const {
    return engine::Json::array({spin, bSpin, error});
}

std::optional<std::string> BallSpin::Deserialize(const engine::Json& values) {
    if (!values.is_array() || values.size() != 3) {
        return "arcade spin: expected a list of 3 numbers";
    }
    // The values are gathered here first and assigned after the loop, so a bad entry returns its
    // message with the fields unchanged. Entries are counted from 1 in the message.
    float read[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Json& v = values[i];
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            return "arcade spin value " + std::to_string(i + 1) + ": not a finite number";
        }
        read[i] = v.get<float>();
    }
    spin = read[0];
    bSpin = read[1];
    error = read[2];
    return std::nullopt;
}

}  // namespace Tarsel
