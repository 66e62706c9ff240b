/*
 * Each late update picks a goal from the ball's motion, moves part of the way there, lifts the
 * camera off the terrain and then turns it toward the target. The target is a pinned point while
 * enableTargetPos is set, otherwise the active ball. The ball events set and clear that pin, so
 * they decide what both the placement and the turn refer to.
 */
#include "presentation/CameraDynamic.h"

#include <algorithm>

#include "course/ColliderHelper.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"

namespace Tarsel {

namespace {

BallState* Ball() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr ? gm->ball.get() : nullptr;
}

}  // namespace

// The order of choice is the pinned point, the ball while its object is active, initialTarget, and
// last the stored targetPos.
engine::Vector3 CameraTarget::GetTargetPos() const {
    if (enableTargetPos) {
        return targetPos;
    }
    BallState* ball = Ball();
    if (ball != nullptr && ball->gameObject().activeInHierarchy()) {
        return ball->transform().position();
    }
    if (initialTarget) {
        return initialTarget->position();
    }
    return targetPos;
}

void CameraTarget::Look() {
    engine::Vector3 t = GetTargetPos();
    const engine::Vector3 p = transform().position();
    if (fixY) {
        t.y = p.y;
    }
    const engine::Vector3 look = t - p;
    // A target exactly at the camera gives no direction to look in, so the rotation is kept.
    if (look.sqrMagnitude() == 0.0f) {
        return;
    }
    const engine::Quaternion goal =
        engine::Quaternion::Euler(engine::Quaternion::LookRotation(look).eulerAngles() + offset);
    // The share is taken per call, not per second: at 0.5 a 90 degree gap shrinks to 45, then
    // 22.5.
    transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), goal, reactionSpeed));
}

void CameraDynamic::Initialize() {
    BallState* ball = Ball();
    enableTargetPos = ball != nullptr && ball->IsStopped();
    if (ball != nullptr) {
        targetPos = ball->transform().position();
    }
    returnPointColliders = ColliderHelper::ReturnPoints();
}

// Only the first stop sets the pin; further calls leave it until placing, hitting or the next turn
// clears the flag.
void CameraDynamic::OnStopBall() {
    if (!enableTargetPos) {
        enableTargetPos = true;
        if (BallState* ball = Ball()) {
            targetPos = ball->transform().position();
        }
    }
}

void CameraDynamic::LateUpdate() {
    BallState* ball = Ball();
    const engine::Vector3 g = GetTargetPos();
    engine::Vector3 c(g.x, transform().position().y, g.z);
    engine::Vector3 v;
    if (ball != nullptr && ball->RigidBody() != nullptr) {
        v = ball->RigidBody()->velocity();
        // Height is dropped so that a ball moving straight up or down counts as slow and has no
        // travel direction.
        v.y = 0.0f;
    }
    if (v.magnitude() <= 0.1f || (ball != nullptr && ball->IsOutOfScene())) {
        // Without rails there is nothing to come back to: the camera stays over the ball rather
        // than flying to the world's origin.
        if (ball != nullptr && ball->IsOut() && !returnPointColliders.empty()) {
            c = ColliderHelper::GetClosestPoint(returnPointColliders, c);
        }
        nextPosition = c + stopOffset;
        ballIsSlow = true;
    } else {
        const engine::Vector3 d = v.normalized();
        ballDirection = d;
        const float a = std::clamp(positionOffset.z, minDistance, maxDistance);
        engine::Vector3 n = c + d * a;
        if (!returnPointColliders.empty()) {
            n = ColliderHelper::GetClosestPoint(returnPointColliders, n);
        }
        // Applied after the snap to the rails, so the camera may stand beside them. For travel
        // along +z the cross product is -x, so a positive offset shifts toward -x.
        n = n + engine::Vector3::Cross(d, engine::Vector3::up()) * positionOffset.x;
        nextPosition = n;
        ballIsSlow = false;
    }
    const float k = std::clamp(ballIsSlow ? stopReactionSpeed : travelReactionSpeed, 0.0f, 1.0f);
    engine::Vector3 p = engine::Vector3::LerpUnclamped(transform().position(), nextPosition, k);
    const float h = ballIsSlow ? stopOffset.y : positionOffset.y;
    float goalY = p.y;
    engine::RaycastHit hit;
    // Starting 40 above also finds ground higher than the camera. With h = 10, ground 5 below
    // gives 45 < 50 and a raise; ground 20 below gives 60 and none.
    if (engine::Physics::Raycast(p + engine::Vector3(0.0f, 40.0f, 0.0f),
                                 engine::Vector3(0.0f, -1.0f, 0.0f), hit, engine::Mathf::Infinity,
                                 terrainMask) &&
        hit.distance < h + 40.0f) {
        goalY = hit.point.y + h;
    }
    p.y = p.y + (goalY - p.y) * 0.2f;
    transform().SetPosition(p);
    Look();
}

}  // namespace Tarsel
