#include "shot/Tee.h"

#include "engine/core/SceneObject.h"

namespace Tarsel {

void Tee::OnClubHit() {
    gameObject().SetActive(false);
}

void Tee::Unset() {
    gameObject().SetActive(false);
}

}  // namespace Tarsel
