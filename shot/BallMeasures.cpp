/*
 * Measures one shot from the club hit to the stop. The hit resets everything, stores launch speed
 * and direction and enables the component, which stays enabled while a shot is being measured.
 * Updates then catch the apex, the first terrain contact gives carry, landing angle and curve, and
 * the stop gives the total. A flag for each value keeps the first capture, and each value is also
 * passed to the shot monitor when one exists. Distances count from the hit position in the ball's
 * state record.
 */
#include "shot/BallMeasures.h"

#include <cmath>

#include "core/UnitSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/ShotDetails.h"

namespace Tarsel {

using engine::Vector3;

namespace {

// Without a turn manager the ball counts as locally controlled.
bool HasLocalControl() {
    TurnManager* tm = TurnManager::instance();
    return tm == nullptr || tm->HasLocalControl();
}

bool IsLocalPlayerTurn() {
    TurnManager* tm = TurnManager::instance();
    return tm == nullptr || tm->IsLocalPlayerTurn();
}

float Distance(float metres, bool convert) {
    return convert ? UnitSystem::FromSystemDistanceUnits(metres) : metres;
}

}  // namespace

// Looks up only what is still unset, so callers can repeat it until both components are found.
bool BallMeasures::Bind() {
    if (!ballState) {
        ballState = GetComponent<BallState>();
    }
    if (!ballRb) {
        ballRb = GetComponent<engine::Rigidbody>();
    }
    return ballState && ballRb;
}

void BallMeasures::Start() {
    Bind();
}

Vector3 BallMeasures::HitPosition() const {
    return ballState ? ballState->data.hitPosition : Vector3::zero();
}

Vector3 BallMeasures::BallPosition() const {
    return transform().position();
}

// Clearing the flags is what lets the next shot capture its values again.
void BallMeasures::Restart() {
    SetEnabled(false);
    carry = shotSpeed = apex = total = 0.0f;
    hasSpeed_ = hasCurve_ = hasApex_ = hasCarry_ = hasLandingAngle_ = hasTotal_ = false;
    if (ShotDetails* monitor = ShotDetails::Current()) {
        monitor->Initialize(false);
    }
}

// The hit position and the launch velocity must already be set when this runs, since both are read
// here. Enabling has to come after Restart, which disables the component.
void BallMeasures::OnClubHit() {
    if (!Bind() || ballState->isSample) {
        return;
    }
    Restart();
    const Vector3 velocity = ballRb->velocity();
    shotSpeed = velocity.magnitude();
    hitDirection = velocity.normalized();
    apex = carry = 0.0f;
    hasCurve_ = hasApex_ = hasCarry_ = hasLandingAngle_ = false;
    SetEnabled(true);
    if (ShotDetails* monitor = ShotDetails::Current()) {
        monitor->SetBallSpeed(shotSpeed, HitPosition());
    }
    hasSpeed_ = true;
}

void BallMeasures::OnStopBall() {
    // Disabled means no shot is being measured, so a repeated stop cannot overwrite the total.
    if (!enabled()) {
        return;
    }
    SetEnabled(false);
    total = GetDistanceOrigin(false);
    if (ShotDetails* monitor = ShotDetails::Current()) {
        monitor->SetTotal(total);
    }
    hasTotal_ = true;
}

void BallMeasures::OnPlaceBall() {
    if (IsLocalPlayerTurn()) {
        Restart();
    }
}

void BallMeasures::SetApex(float value, const Vector3& position) {
    // Written as a negation so that NaN is refused too. A refused value leaves the flag unset, and
    // a later update may try again.
    if (!(value > kMinApex)) {
        return;
    }
    apex = value;
    apexPosition = position;
    if (ShotDetails* monitor = ShotDetails::Current()) {
        monitor->SetApex(apex, position);
    }
    hasApex_ = true;
}

void BallMeasures::SetCarry(float value, const Vector3& position) {
    carry = value;
    carryPosition = position;
    if (ShotDetails* monitor = ShotDetails::Current()) {
        monitor->SetCarry(carry);
    }
    hasCarry_ = true;
}

void BallMeasures::SetLandingAngle(float angle) {
    landingAngle = angle;
    if (ShotDetails* monitor = ShotDetails::Current()) {
        monitor->SetLandingAngle(angle, false);
    }
    hasLandingAngle_ = true;
}

// The curve is computed from the ball's current position, so this must be called while the ball is
// still at its landing point.
void BallMeasures::SetLandingPosition(const Vector3& /*position*/) {
    curve = GetBallCurve(false);
    if (ShotDetails* monitor = ShotDetails::Current()) {
        monitor->SetCurve(curve, false);
    }
    hasCurve_ = true;
}

float BallMeasures::GetShotSpeed(bool convert) const {
    return convert ? UnitSystem::FromSystemSpeedUnits(shotSpeed) : shotSpeed;
}

float BallMeasures::GetApex(bool convert) const {
    return convert ? UnitSystem::FromSystemHeightUnits(apex) : apex;
}

float BallMeasures::GetCarry(bool convert) const {
    return Distance(carry, convert);
}

float BallMeasures::GetCurve(bool convert) const {
    return Distance(curve, convert);
}

float BallMeasures::GetTotal(bool convert) const {
    return Distance(total, convert);
}

float BallMeasures::GetBallHeight(bool convert) const {
    const float height = BallPosition().y - HitPosition().y;
    return convert ? UnitSystem::FromSystemHeightUnits(height) : height;
}

float BallMeasures::GetDistanceOrigin(bool convert) const {
    return Distance(Vector3::Distance(HitPosition(), BallPosition()), convert);
}

float BallMeasures::GetDistanceHole(bool converted) const {
    return ballState ? ballState->GetDistanceHole(converted) : -1.0f;
}

// The sideways offset from the struck direction, seen from above, with the sign telling the side.
// A ball 200 m out and 3 degrees off the line gives 200 * sin(3°), about 10.5 m. Without a
// horizontal direction or distance there is no angle, and the result is 0.
float BallMeasures::GetBallCurve(bool convert) const {
    Vector3 d = BallPosition() - HitPosition();
    d.y = 0.0f;
    Vector3 h = hitDirection;
    h.y = 0.0f;
    if (d.magnitude() == 0.0f || h.magnitude() == 0.0f) {
        return 0.0f;
    }
    h = h.normalized();
    const float angle = Vector3::SignedAngle(h, d, Vector3::up()) * engine::Mathf::Deg2Rad;
    return Distance(d.magnitude() * std::sin(angle), convert);
}

// Looks for the line on both sides, at right angles to the ball's path. A hit on the first side is
// used without trying the other. The distance is always converted to the chosen units, and -1
// means no line was found.
float BallMeasures::GetDistanceLine() const {
    const Vector3 ball = BallPosition();
    Vector3 along = ball - HitPosition();
    // A ball that has not moved is measured across the way it was struck.
    if (along.magnitude() < 1e-4f) {
        along = hitDirection;
    }
    // Flattening keeps the sideways rays level; a purely vertical path leaves no direction to
    // measure across.
    along.y = 0.0f;
    if (along.magnitude() < 1e-6f) {
        return -1.0f;
    }
    const Vector3 s = Vector3::Cross(along.normalized(), Vector3::up());
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ball, s, hit, engine::Mathf::Infinity, lineIron) ||
        engine::Physics::Raycast(ball, -s, hit, engine::Mathf::Infinity, lineIron)) {
        return UnitSystem::FromSystemDistanceUnits(hit.distance);
    }
    // Inside the line's own collider the rays start past its faces.
    if (engine::Physics::Raycast(ball + s, -s, hit, 1.0f, lineIron)) {
        // This ray came back towards the ball from one metre to the side, so it met a face from
        // outside and the ball counts as on the line.
        return 0.0f;
    }
    return -1.0f;
}

void BallMeasures::Update() {
    if (!Bind()) {
        return;
    }
    if (!ballState->IsHit() && !ballState->IsStopped()) {
        SetEnabled(false);
        return;
    }
    // The apex is taken at the first update in which the ball no longer rises, so it can lie
    // slightly past the true peak.
    if (!HasLocalControl() || !ballState->IsHit() || hasApex_ || ballRb->velocity().y > 0.0f) {
        return;
    }
    SetApex(GetBallHeight(false), BallPosition());
}

void BallMeasures::OnCollisionEnter(const engine::Collision& collision) {
    if (!enabled() || !Bind() || ballState->isSample || !HasLocalControl()) {
        return;
    }
    GolfManager* gm = GolfManager::instance();
    // The game's current ball decides whether a stroke is running; this object's own state serves
    // when there is none.
    const BallState* played = gm != nullptr && gm->ball ? gm->ball.get() : ballState.get();
    const engine::SceneObject* other = collision.gameObject();
    if (!played->IsHit() || other == nullptr || !other->CompareTag("terrain")) {
        return;
    }
    const Vector3 position = BallPosition();
    // Later bounces find the flags set and leave the first landing's values alone.
    if (!hasCarry_) {
        SetCarry(GetDistanceOrigin(false), position);
    }
    if (!hasLandingAngle_) {
        const Vector3 v = collision.relativeVelocity.normalized();
        // Turns the angle from vertical into one above the horizontal: a relative velocity 50
        // degrees from straight up gives 40, and one along level ground gives 0.
        SetLandingAngle(90.0f - Vector3::Angle(v, Vector3::up()));
    }
    if (!hasCurve_) {
        SetLandingPosition(position);
    }
}

}  // namespace Tarsel
