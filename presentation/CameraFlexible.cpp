#include "presentation/CameraFlexible.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Tarsel {

void CameraFlexible::CheckLastBallHit() {
    if (!lastBallHit) {
        lastBallHit = &gameObject().scene()->CreateObject("lastBallHit");
    }
}

}  // namespace Tarsel
