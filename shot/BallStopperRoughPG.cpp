/*
 * While the ball is off the green, each physics step compares its velocity with the direction to
 * the current hole and scales the velocity down when the two point apart. Start looks up the ball
 * state and body unless they are already set; if either is missing, or there is no hole, the ball
 * rolls on untouched.
 */
#include "shot/BallStopperRoughPG.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"

namespace Tarsel {

void BallStopperRoughPG::Start() {
    if (!ballState) {
        ballState = GetComponent<BallState>();
    }
    if (!rb) {
        rb = GetComponent<engine::Rigidbody>();
    }
}

void BallStopperRoughPG::FixedUpdate() {
    if (!ballState || !rb || ballState->IsAtGreen()) {
        return;
    }
    GolfManager* gm = GolfManager::instance();
    engine::Transform* hole = gm != nullptr ? gm->GetCurrentHole() : nullptr;
    if (hole == nullptr) {
        return;
    }
    const engine::Vector3 velocity = rb->velocity();
    const engine::Vector3 toHole = (hole->position() - transform().position()).normalized();
    if (engine::Vector3::Dot(toHole, velocity.normalized()) < 0.0f) {
        // A 0.01 s step gives 0.5 here and keeps 0.7^0.5, about 0.84, so two such steps brake like
        // one of 0.02 s.
        const float steps = engine::Time::fixedDeltaTime() / referenceStep;
        rb->SetVelocity(velocity * std::pow(decayFactor, steps));
    }
}

}  // namespace Tarsel
