#include "online/AvatarManager.h"

#include "engine/core/SceneObject.h"
#include "online/OnlineManager.h"
#include "online/OnlinePlayerBase.h"
#include "round/GolfManager.h"

namespace Tarsel {

bool AvatarManager::Online() const {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->IsOnline();
}

OnlinePlayerBase* AvatarManager::LocalPlayer() const {
    OnlineManager* online = OnlineManager::instance();
    return online != nullptr && online->player ? online->player->GetComponent<OnlinePlayerBase>()
                                               : nullptr;
}

void AvatarManager::GoNextStroke(const engine::Vector3& position) {
    if (OnlinePlayerBase* p = LocalPlayer(); p != nullptr && Online()) {
        p->GoNextStroke(position);
    }
}

void AvatarManager::GoNextTarget() {
    if (OnlinePlayerBase* p = LocalPlayer(); p != nullptr && Online()) {
        p->GoNextTarget();
    }
}

void AvatarManager::GoPlayAgain() {
    if (OnlinePlayerBase* p = LocalPlayer(); p != nullptr && Online()) {
        p->GoPlayAgain();
    }
}

void AvatarManager::GoPuttTheBall() {
    if (OnlinePlayerBase* p = LocalPlayer(); p != nullptr && Online()) {
        p->GoPuttTheBall();
    }
}

void AvatarManager::SetFastForward(float scale) {
    timeScale = scale;
    if (OnlinePlayerBase* p = LocalPlayer()) {
        p->SetFastForward(scale);
    }
}

void AvatarManager::SetId(int avatarId) {
    id = avatarId;
    if (OnlinePlayerBase* p = LocalPlayer()) {
        p->SetId(avatarId);
    }
}

void AvatarManager::SetPhysicsVersion(int version) {
    physicsVersion = version;
    if (OnlinePlayerBase* p = LocalPlayer()) {
        p->SetPhysicsVersion(version);
    }
}

}  // namespace Tarsel
