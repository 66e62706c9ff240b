/*
 * Switches the tee object on and off and passes the change to the avatar manager when there is
 * one. The object's own active flag is the tee's only state here, and IsSet reads it back.
 */
#include "shot/Tee.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "online/AvatarManager.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

// The local player's networked avatar, when the game has one.
AvatarManager* Avatars() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr ? gm->avatarManager.get() : nullptr;
}

}  // namespace

void Tee::Set(const engine::Vector3& position) {
    gameObject().SetActive(true);
    if (ballGrip) {
        ballGrip->SetActive(true);
    }
    transform().SetPositionAndRotation(position, engine::Quaternion::identity());
    if (AvatarManager* avatars = Avatars()) {
        avatars->SetTee(true, position);
    }
}

void Tee::Unset() {
    gameObject().SetActive(false);
    if (AvatarManager* avatars = Avatars()) {
        // The position goes along with the removal too, taken from where the tee last stood.
        avatars->SetTee(false, transform().position());
    }
}

// Hides the tee on this side only; unlike Unset, it tells the avatar nothing.
void Tee::OnClubHit() {
    gameObject().SetActive(false);
}

bool Tee::IsSet() const {
    return gameObject().activeSelf();
}

}  // namespace Tarsel
