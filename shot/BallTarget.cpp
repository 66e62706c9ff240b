/*
 * Drops a ray from the club's target point each frame and lays the aim marker where it meets the
 * ground. Start hides the marker and detaches it from the club; from then on LateUpdate places it
 * in world space and decides whether it shows. The marker depends on the ball setter's showTarget
 * flag, which OnEnable clears when an active ball exists, and on the ball waiting.
 */
#include "shot/BallTarget.h"

#include "account/ClubSelector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "round/GolfManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ServeZone.h"

namespace Tarsel {

engine::Transform* BallTarget::GetTarget() const {
    return targetSprite ? &targetSprite->transform() : nullptr;
}

void BallTarget::Hide() {
    if (targetSprite && targetSprite->activeSelf()) {
        targetSprite->SetActive(false);
    }
}

void BallTarget::Start() {
    if (!targetSprite) {
        return;
    }
    // The marker lies on the ground, not in the player's hand.
    targetSprite->SetActive(false);
    // Detached, the marker no longer inherits the club's swings and tilts.
    targetSprite->transform().SetParent(nullptr, true);
    targetSprite->transform().SetRotation(engine::Quaternion::Euler(kFlatPitch, 0.0f, 0.0f));
}

void BallTarget::OnEnable() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->ball && gm->ballSetter && gm->ball->gameObject().activeSelf()) {
        gm->ballSetter->showTarget = false;
    }
}

void BallTarget::LateUpdate() {
    GolfManager* gm = GolfManager::instance();
    if (!targetSprite) {
        return;
    }
    if (gm == nullptr || !gm->ballSetter || !gm->ball || !gm->ballSetter->showTarget ||
        !gm->ball->IsWait()) {
        Hide();
        return;
    }
    const Club* club = GetComponent<Club>();
    const engine::Transform& from =
        club != nullptr && club->ballTarget ? *club->ballTarget : transform();
    engine::RaycastHit hit;
    // Starting 2 above the target, the 10 long ray finds ground from 2 above it to 8 below, so a
    // target held slightly under the surface still gets a hit.
    if (!engine::Physics::Raycast(from.position() + engine::Vector3::up() * kRayHeight,
                                  engine::Vector3::down(), hit, kRayLength, layerMask)) {
        Hide();
        return;
    }
    engine::Transform& marker = targetSprite->transform();
    marker.SetPosition(hit.point + engine::Vector3::up() * offset);
    // Pitched by 90 degrees, the marker has its own z axis upright, so this turn keeps it flat.
    marker.Rotate(engine::Vector3(0.0f, 0.0f, -rotationSpeed * engine::Time::deltaTime()), true);
    // The test needs the new position, so the marker is moved first, even while hidden.
    const bool serve = gm->serveZone && gm->serveZone->CanServe(marker.position());
    if (targetSprite->activeSelf() != serve) {
        targetSprite->SetActive(serve);
    }
}

}  // namespace Tarsel
