/*
 * Finds the nearest point on the colliders of tagged objects and uses it to tell how far, and to
 * which side, the ball lies from the fairway. Both offset queries feed a ball position into
 * OffsetOf, which takes the line from the hit position to that point as its forward direction.
 */
#include "course/ColliderHelper.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"

namespace Tarsel {

// Compares squared distances, which order the same way as real ones and need no root. On a tie the
// first collider found wins. With no collider at all the result is the zero vector, which a caller
// cannot tell from a real point at the origin.
engine::Vector3 ColliderHelper::GetClosestPoint(
    const std::vector<engine::Ref<engine::SceneObject>>& objects, const engine::Vector3& position) {
    engine::Vector3 best = engine::Vector3::zero();
    float bestDistance = engine::Mathf::Infinity;
    for (const auto& object : objects) {
        if (!object) {
            continue;
        }
        for (engine::Collider* collider : object->GetComponents<engine::Collider>()) {
            const engine::Vector3 point = collider->ClosestPoint(position);
            const float distance = (point - position).sqrMagnitude();
            if (distance < bestDistance) {
                bestDistance = distance;
                best = point;
            }
        }
    }
    return best;
}

engine::Vector3 ColliderHelper::GetClosestPoint(const engine::Vector3& position, const char* tag) {
    std::vector<engine::Ref<engine::SceneObject>> objects;
    for (engine::SceneObject* object : engine::SceneObject::FindGameObjectsWithTag(tag)) {
        objects.emplace_back(object);
    }
    return GetClosestPoint(objects, position);
}

std::vector<engine::Ref<engine::SceneObject>> ColliderHelper::ReturnPoints() {
    std::vector<engine::Ref<engine::SceneObject>> out;
    // The second tag is searched only when the first finds nothing, so the two kinds are never
    // mixed.
    for (const char* tag : {"returnCamera", "returnPoint"}) {
        for (engine::SceneObject* object : engine::SceneObject::FindGameObjectsWithTag(tag)) {
            out.emplace_back(object);
        }
        if (!out.empty()) {
            break;
        }
    }
    return out;
}

namespace {

// Signed distance to the fairway, positive on the right as seen from the hit position. For a hit
// at the origin, p at (2, 0, 100) and q at (0, 0, 100), side is about (1, 0, -0.02), so the result
// is +2; p at x = -2 gives -2. A result of 0 can also mean that there is no ball or no valid hit.
float OffsetOf(const engine::Vector3& p) {
    GolfManager* gm = GolfManager::instance();
    BallState* ball = gm != nullptr ? gm->ball.get() : nullptr;
    if (ball == nullptr || !ball->HitPositionIsValid()) {
        return 0.0f;
    }
    std::vector<engine::Ref<engine::SceneObject>> fairway;
    for (engine::SceneObject* object :
         engine::SceneObject::FindGameObjectsWithTag(ColliderHelper::kFairwayPointTag)) {
        fairway.emplace_back(object);
    }
    // Without this exit the distance would be measured to the zero vector that an empty search
    // returns.
    if (fairway.empty()) {
        return 0.0f;
    }
    const engine::Vector3 q = ColliderHelper::GetClosestPoint(fairway, p);
    if (q == p) {
        return 0.0f;
    }
    const engine::Vector3 along = (p - ball->GetHitPosition()).normalized();
    const engine::Vector3 side = engine::Vector3::Cross(engine::Vector3::up(), along);
    const float distance = (p - q).magnitude();
    // Exactly across the line counts as the right.
    return engine::Vector3::Dot(side, (p - q).normalized()) >= 0.0f ? distance : -distance;
}

}  // namespace

float ColliderHelper::GetFairwayOffset() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->ball ? OffsetOf(gm->ball->positionToFall) : 0.0f;
}

// Measures from where the ball is now, while GetFairwayOffset uses positionToFall.
float ColliderHelper::GetPlayerFairwayOffset() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->ball ? OffsetOf(gm->ball->transform().position()) : 0.0f;
}

}  // namespace Tarsel
