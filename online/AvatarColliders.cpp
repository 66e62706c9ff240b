/*
 * Switches an avatar's club colliders by the direction the club head moves, and disables a
 * networked club when the game is not online.
 */
#include "online/AvatarColliders.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/realtime/TransformSync.h"
#include "round/GolfManager.h"

namespace Tarsel {

using engine::Vector3;

void AvatarColliders::EnableAvatarColliders(bool enable) {
    if (hitCollider) {
        hitCollider->SetActive(!enable);
    }
    for (engine::SceneObject* o : {colliderForwards.get(), colliderBackwards.get()}) {
        if (o != nullptr) {
            o->SetActive(enable);
        }
    }
    // Update has to stop along with the colliders, or it would switch one of them on again.
    SetEnabled(enable);
}

void AvatarColliders::Start() {
    if (clubEnd) {
        lastClubEndPos = clubEnd->position();
    }
}

void AvatarColliders::Update() {
    if (!clubEnd) {
        return;
    }
    const Vector3 position = clubEnd->position();
    const Vector3 motion = (position - lastClubEndPos).normalized();
    // Only the sign matters: with right at (1,0,0), a motion of (-1,0,0) gives -1 and selects the
    // forward collider, while (1,0,0) selects the backward one. Motion at a right angle gives 0
    // and counts as forward.
    const bool forwards = Vector3::Dot(motion, transform().right()) <= 0.0f;
    if (colliderForwards) {
        colliderForwards->SetActive(forwards);
    }
    if (colliderBackwards) {
        colliderBackwards->SetActive(!forwards);
    }
    lastClubEndPos = position;
}

void AvatarClub::Start() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->IsOnline()) {
        SetEnabled(false);
        return;
    }
    smoothing = GetComponent<engine::TransformSync>();
}

}  // namespace Tarsel
