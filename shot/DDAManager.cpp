#include "shot/DDAManager.h"

#include "engine/core/SceneObject.h"

namespace Tarsel {

void DDAManager::Initialize() {
    returnPoints.clear();
    for (engine::SceneObject* point : engine::SceneObject::FindGameObjectsWithTag("returnPoint")) {
        returnPoints.emplace_back(point);
    }
}

}  // namespace Tarsel
