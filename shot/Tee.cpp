#include "shot/Tee.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Tarsel {

void Tee::Set(const engine::Vector3& position) {
    gameObject().SetActive(true);
    if (ballGrip) {
        ballGrip->SetActive(true);
    }
    transform().SetPositionAndRotation(position, engine::Quaternion::identity());
}

void Tee::Unset() {
    gameObject().SetActive(false);
}

void Tee::OnClubHit() {
    gameObject().SetActive(false);
}

bool Tee::IsSet() const {
    return gameObject().activeSelf();
}

}  // namespace Tarsel
