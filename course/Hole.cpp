#include "course/Hole.h"

#include "engine/core/SceneObject.h"

namespace Tarsel {

void Hole::SetupSingleHole() {
    if (flag) {
        flag->SetActive(true);
    }
    gameObject().SetActive(true);
}

}  // namespace Tarsel
