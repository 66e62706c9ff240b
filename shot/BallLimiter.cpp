/*
 * Corrects the ball's height on every physics step. A ball below the lowest allowed height is
 * raised to it and stopped; then a ray from high above looks for terrain covering the ball. Moves
 * go through the rigidbody when there is one, else through the transform.
 */
#include "shot/BallLimiter.h"

#include <cmath>

#include "core/VectorUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "round/TurnManager.h"
#include "shot/BallRay.h"
#include "shot/BallState.h"

namespace Tarsel {

namespace {

// The terrain ray starts this far above the ball; a hit farther than this (plus a little) is
// below the ball's centre.
constexpr float kRayHeight = 100.0f;
constexpr float kRayLength = 400.0f;
constexpr float kUnderTolerance = 0.015f;
constexpr float kSetTolerance = 0.01f;

}  // namespace

engine::Rigidbody* BallLimiter::Body() {
    if (!rb) {
        rb = GetComponent<engine::Rigidbody>();
    }
    return rb.get();
}

BallState* BallLimiter::Ball() {
    if (!ballState) {
        ballState = GetComponent<BallState>();
    }
    return ballState.get();
}

void BallLimiter::FixedUpdate() {
    const engine::Vector3 position = transform().position();
    if (position.y < minVerticalPos) {
        const engine::Vector3 floor(position.x, minVerticalPos, position.z);
        if (engine::Rigidbody* body = Body()) {
            body->SetPosition(floor);
        } else {
            transform().SetPosition(floor);
        }
        if (BallState* ball = Ball()) {
            ball->SetStateStop(false);
        }
    }
    if (checkOverTerrain) {
        SetUponTerrain(true);
    }
}

// During an online opponent's turn the ball is left where it is.
void BallLimiter::SetUponTerrain(bool checkIfUnder) {
    if (TurnManager* tm = TurnManager::instance(); tm != nullptr && tm->IsOnlineOpponentTurn()) {
        return;
    }
    const engine::Vector3 position = transform().position();
    engine::RaycastHit hit;
    if (!BallRay::Cast(gameObject(), position + engine::Vector3::up() * kRayHeight, kRayLength,
                       terrainMask, hit)) {
        return;
    }
    if (hit.collider->gameObject().CompareTag("terrain")) {
        // The ray starts 100 m above the centre, so the distance shows how deep the ball sits. A
        // ball resting 0.0215 above the surface measures 100.0215 and is left alone; one only 0.01
        // above measures 100.01, under the limit of 100.015, and is lifted.
        if (!checkIfUnder || hit.distance < kRayHeight + kUnderTolerance) {
            SetUponTerrain(hit.point.y);
        }
        return;
    }
    // Something other than terrain overhead, such as a bridge, must not pull a ball passing
    // beneath it upwards.
    if (checkIfUnder) {
        return;
    }
    // A bridge or obstacle on the terrain layers: the ball is set on what lies right below it.
    if (BallRay::Cast(gameObject(), position, kRayLength, terrainMask, hit)) {
        SetUponTerrain(hit.point.y);
    }
}

void BallLimiter::SetUponTerrain(float y) {
    const engine::Vector3 position = transform().position();
    const float target = y + groundThreshold;
    // Skipping small differences avoids rewriting the position of a ball that already rests in
    // place.
    if (std::fabs(position.y - target) <= kSetTolerance) {
        return;
    }
    const engine::Vector3 placed =
        Vantor::VectorUtil::Sanitize(engine::Vector3(position.x, target, position.z));
    if (engine::Rigidbody* body = Body()) {
        body->SetPosition(placed);
    } else {
        transform().SetPosition(placed);
    }
}

// Starting 0.22 above the centre lets a slightly sunken ball still find the surface over it.
bool BallLimiter::IsUnderTerrain() const {
    engine::RaycastHit hit;
    return !BallRay::Cast(gameObject(), transform().position() + engine::Vector3::up() * 0.22f,
                          kRayLength, terrainMask, hit);
}

}  // namespace Tarsel
