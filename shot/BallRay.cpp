/*
 * Casts a ray straight down and filters out the ball's own colliders, so that the surface under it
 * is found.
 */
#include "shot/BallRay.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Tarsel {

namespace {

// Climbs from the collider's transform through its parents, so a collider on a child object of the
// ball counts as the ball's too.
bool BelongsTo(const engine::Collider& collider, const engine::SceneObject& ball) {
    for (const engine::Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
        if (&t->gameObject() == &ball) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool BallRay::Cast(const engine::SceneObject& ball, const engine::Vector3& from, float maxDistance,
                   int mask, engine::RaycastHit& hit) {
    return engine::Physics::RaycastNearest(
        from, engine::Vector3::down(), hit, maxDistance, mask,
        [&ball](const engine::Collider& collider) { return !BelongsTo(collider, ball); });
}

}  // namespace Tarsel
