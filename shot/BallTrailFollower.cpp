/*
 * Copies the ball's position to this object each frame and, for a green trail, casts two rays down
 * to see what lies under it. OnEnable reloads a countdown that Update must use up before the first
 * copy.
 */
#include "shot/BallTrailFollower.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"

namespace Tarsel {

using engine::Vector3;

void BallTrailFollower::OnEnable() {
    ignoreNextPos = skipNextFrames;
}

void BallTrailFollower::Update() {
    // With skipNextFrames at 2, two updates pass idle and the third moves the object.
    if (ignoreNextPos > 0) {
        --ignoreNextPos;
        return;
    }
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->ball) {
        return;
    }
    transform().SetPosition(gm->ball->transform().position());
    if (!isGreenTrail || !trail) {
        return;
    }
    const Vector3 at = transform().position();
    engine::RaycastHit hit;
    // This ray starts 1 above the ball and reaches 1 below it; the bunker ray starts at the ball
    // and has no limit.
    const bool overCup =
        engine::Physics::Raycast(at + Vector3::up(), Vector3::down(), hit, 2.0f, ballCollider) &&
        hit.collider->gameObject().CompareTag("hole");
    const bool overBunker =
        engine::Physics::Raycast(at, Vector3::down(), hit, engine::Mathf::Infinity, grass) &&
        hit.collider->gameObject().CompareTag("bunker");
    if (overCup || overBunker) {
        trail->emitting = false;
    }
}

}  // namespace Tarsel
