#include "round/SceneInitializer.h"

#include <cstddef>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "presentation/CameraManager.h"
#include "round/GolfManager.h"
#include "shot/ClubType.h"
#include "shot/LeftHanded.h"
#include "shot/PhysicsSelector.h"
#include "shot/PlayerOffset.h"

namespace Tarsel {

void SceneInitializer::OnCreate() {
    if (GolfManager* gm = GolfManager::instance()) {
        gm->sceneInitializer = this;
    }
}

std::vector<engine::SceneObject*> SceneInitializer::GetHoles() {
    std::vector<engine::SceneObject*> found;
    for (const auto& hole : holes) {
        found.push_back(hole.get());
    }
    return found;
}

void SceneInitializer::Initialize() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    gm->proceduralTerrain = proceduralTerrain;
    const int index = !gm->IsMainMenu() && gm->IsZELK() ? static_cast<int>(gm->clubType) + 1 : 0;
    Initialize(index);
    SetOffsets(index);
}

void SceneInitializer::Initialize(int index) {
    GolfManager* gm = GolfManager::instance();
    for (const auto& selector : physicsSelectors) {
        if (selector) {
            selector->Select(index);
        }
    }
    if (!holes.empty()) {
        gm->hole = holes.front();
    }
    gm->targetPoint = targetPoint;
    if (gm->cameraManager) {
        gm->cameraManager->sceneCamerasContainer = camerasContainer;
        gm->cameraManager->SetGameCamera(CameraType::Demo, cameraDemo.get());
        gm->cameraManager->SetGameCamera(CameraType::Pitch, cameraPitch.get());
        if (cameraDrone) {
            gm->cameraManager->SetGameCamera(CameraType::Drone, cameraDrone.get());
        }
    }
    if (!physicsSelectors.empty()) {
        gm->terrainPhysicsSelector = physicsSelectors.front();
    }
}

void SceneInitializer::SetOffsets(int index) {
    for (auto* offsets : {&playerOffsets, &playerLeftOffsets}) {
        for (const auto& offset : *offsets) {
            if (offset) {
                offset->gameObject().SetActive(false);
            }
        }
    }
    if (playerCommonOffsets) {
        playerCommonOffsets->SetActive(false);
    }
    SetOffsetForZELK(index);
}

void SceneInitializer::SetOffsetForZELK(int index) {
    GolfManager* gm = GolfManager::instance();
    const auto& offsets = LeftHanded::IsLeftHanded(true) ? playerLeftOffsets : playerOffsets;
    if (gm == nullptr) {
        return;
    }
    if (index >= 0 && static_cast<std::size_t>(index) < offsets.size() &&
        offsets[static_cast<std::size_t>(index)] && gm->playerOffset) {
        gm->playerOffset->Set(*offsets[static_cast<std::size_t>(index)]);
    }
    if (dynamicObjects && gm->playerOffset) {
        dynamicObjects->SetPositionAndRotation(gm->playerOffset->transform().position(),
                                               gm->playerOffset->transform().rotation());
    }
}

}  // namespace Tarsel
