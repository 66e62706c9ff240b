/*
 * Moves the game's ball to a chosen spot as if it had been hit there. The fixed spots, the hole
 * and any other target all go through Simulate, which needs a ball in the current game and
 * otherwise only logs a warning.
 */
#include "shot/tuning/DebugPositions.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/tuning/DebugCanvas.h"

namespace Tarsel {

void DebugPositions::SimulateHole() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->hole) {
        engine::Log::Warning("DebugPositions: no hole to drop the ball over");
        return;
    }
    Simulate(gm->hole->transform().position() + engine::Vector3(0.0f, 0.5f, 0.0f));
}

void DebugPositions::SimulateOther(engine::Transform* target) {
    if (target != nullptr) {
        Simulate(target->position());
    }
}

void DebugPositions::Simulate(const engine::Vector3& p) {
    GolfManager* gm = GolfManager::instance();
    BallState* ball = gm != nullptr ? gm->ball.get() : nullptr;
    if (ball == nullptr) {
        engine::Log::Warning("DebugPositions: no ball to move");
        return;
    }
    // Must come before the move: afterwards the ball's old spot, from which the faked hit starts,
    // would be gone.
    ball->SaveHitPosition();
    if (Club* club = DebugCanvas::SelectedClub()) {
        club->NotifyHit();
    }
    // A ball without a body is still moved, through its transform.
    if (engine::Rigidbody* body = ball->RigidBody()) {
        body->SetPosition(p);
    }
    ball->transform().SetPosition(p);
}

}  // namespace Tarsel
