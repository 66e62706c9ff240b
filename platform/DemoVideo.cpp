#include "platform/DemoVideo.h"

#include "engine/core/SceneObject.h"
#include "presentation/CameraManager.h"
#include "round/GolfManager.h"

namespace Tarsel {

void DemoVideo::Open() {
    // The game's camera manager is the golf manager's.
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->cameraManager && gm->cameraManager->sceneCamerasContainer) {
        gm->cameraManager->sceneCamerasContainer->SetActive(true);
    }
    MenuBase::Open();
}

}  // namespace Tarsel
