#include "online/AvatarManager.h"

#include "round/GolfManager.h"

namespace Tarsel {

bool AvatarManager::Online() const {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->IsOnline();
}

void AvatarManager::GoNextStroke(const engine::Vector3&) {
    if (Online()) {
        ++messagesSent;
    }
}

void AvatarManager::GoNextTarget() {
    if (Online()) {
        ++messagesSent;
    }
}

void AvatarManager::GoPlayAgain() {
    if (Online()) {
        ++messagesSent;
    }
}

void AvatarManager::GoPuttTheBall() {
    if (Online()) {
        ++messagesSent;
    }
}

void AvatarManager::SetFastForward(float scale) {
    timeScale = scale;
}

}  // namespace Tarsel
