/*
 * Connects a game scene to the managers. OnCreate makes the object reachable through GolfManager;
 * the parameterless Initialize then prepares the terrain, works out one start-up index and feeds
 * it to both the scene variants and the player offsets. GolfManager is the shared state through
 * which the hole, target point, cameras and terrain reach other code. SetupCameras and
 * SetupCourseMap use it unchecked, so they may run only after the caller has found it non-null.
 */
#include "round/SceneInitializer.h"

#include "engine/render/GraphicsSettings.h"
#include "platform/MaterialSelector.h"
#include "presentation/AudioSelector.h"

#include <cstddef>

#include "course/CourseMap.h"
#include "course/CourseMapConfig.h"
#include "course/Hole.h"
#include "course/ProceduralTerrain.h"
#include "displays/PlayPanel.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "platform/ObjectSelector.h"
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
    // Empty entries come through as null in their own position, so a caller has to test the
    // pointers, as ScoreLogicDR does with the first.
    for (const auto& hole : holes) {
        found.push_back(hole.get());
    }
    return found;
}

int SceneInitializer::StartIndex() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->IsMainMenu() || !gm->IsZELK()) {
        return 0;
    }
    // Entry 0 belongs to the menu and the other modes, so club types are shifted by one: value 2
    // selects entry 3.
    return static_cast<int>(gm->clubType) + 1;
}

void SceneInitializer::Initialize() {
    // Fog is set before the manager check, so it applies even without a manager.
    engine::GraphicsSettings::SetFog(enableFog);
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    gm->proceduralTerrain = proceduralTerrain;
    if (proceduralTerrain) {
        GenerateTerrain();
    }
    const int index = StartIndex();
    Initialize(index);
    SetOffsets(index);
}

void SceneInitializer::GenerateTerrain() {
    engine::SceneObject* configObject = engine::SceneObject::Find(kTerrainConfigName);
    ProceduralTerrain* config =
        configObject != nullptr ? configObject->GetComponent<ProceduralTerrain>() : nullptr;
    // Having no configuration, or finding the scene's own terrain under that name, does not count
    // as refused: nothing is copied and the green is generated.
    const bool refused = config != nullptr && config != proceduralTerrain.get() &&
                         !proceduralTerrain->CopyConfig(*config);
    // A refused configuration leaves the green that is there; a scene without one yet gets a
    // green of its own settings.
    if (!refused || !proceduralTerrain->mesh()) {
        proceduralTerrain->Generate();
    }
    if (config != nullptr) {
        // The next green is random unless a menu chooses its settings again.
        config->randomOrigin = true;
        config->randomHoles = true;
        config->holesPositions = {};
    }
}

void SceneInitializer::Initialize(int index) {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    if (audioSelector) {
        audioSelector->Select(index);
    }
    for (const auto& selector : objectSelectors) {
        if (selector) {
            selector->Select(index);
        }
    }
    for (const auto& selector : materialSelectors) {
        if (selector) {
            selector->Select(index);
        }
    }
    for (const auto& selector : physicsSelectors) {
        if (selector) {
            selector->Select(index);
        }
    }
    if (!holes.empty()) {
        // An empty list leaves the manager's hole as it was, while the target point below is
        // overwritten even when unset.
        gm->hole = holes.front();
    }
    gm->targetPoint = targetPoint;
    SetupCameras();
    if (!physicsSelectors.empty()) {
        gm->terrainPhysicsSelector = physicsSelectors.front();
    }
    SetupCourseMap();
}

void SceneInitializer::SetupCameras() {
    GolfManager* gm = GolfManager::instance();
    if (!gm->cameraManager) {
        return;
    }
    CameraManager& cameras = *gm->cameraManager;
    cameras.sceneCamerasContainer = camerasContainer;
    cameras.SetGameCamera(CameraType::Demo, cameraDemo.get());
    cameras.SetGameCamera(CameraType::Pitch, cameraPitch.get());
    // Unlike the demo and pitch cameras, a missing drone camera does not overwrite the manager's
    // present one.
    if (cameraDrone) {
        cameras.SetGameCamera(CameraType::Drone, cameraDrone.get());
    }
    if (engine::SceneObject* current = engine::SceneObject::FindWithTag(kCurrentHoleTag)) {
        if (Hole* hole = current->GetComponent<Hole>()) {
            hole->SetupSingleHole();
            cameras.SetGameCamera(CameraType::Hole, hole->holeCamera.get());
        }
    }
}

void SceneInitializer::SetupCourseMap() {
    GolfManager* gm = GolfManager::instance();
    CourseMapConfig* config = GetComponent<CourseMapConfig>();
    // A configuration on this object wins over one found elsewhere; with neither, the panel's map
    // is switched off.
    if (config == nullptr) {
        config = engine::FindObjectOfType<CourseMapConfig>();
    }
    engine::SceneObject* panelMap = gm->playPanel ? gm->playPanel->courseMap.get() : nullptr;
    if (panelMap != nullptr) {
        panelMap->SetActive(config != nullptr);
    }
    if (config != nullptr && gm->courseMap) {
        gm->courseMap->SetConfig(*config);
    }
}

void SceneInitializer::SetOffsets(int index) {
    // The offset objects for both hands are switched off, the chosen one included: the last step
    // only passes its component to the player offset.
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
    if (gm == nullptr || !gm->playerOffset) {
        return;
    }
    const auto& offsets = LeftHanded::IsLeftHanded(true) ? playerLeftOffsets : playerOffsets;
    // With four entries, indexes 0 to 3 can match; 4, a negative index or an empty entry keeps the
    // present player offset. The dynamic objects are still moved to it afterwards.
    if (index >= 0 && static_cast<std::size_t>(index) < offsets.size() &&
        offsets[static_cast<std::size_t>(index)]) {
        gm->playerOffset->Set(*offsets[static_cast<std::size_t>(index)]);
    }
    if (dynamicObjects) {
        dynamicObjects->SetPositionAndRotation(gm->playerOffset->transform().position(),
                                               gm->playerOffset->transform().rotation());
    }
}

}  // namespace Tarsel
