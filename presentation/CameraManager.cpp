#include "presentation/CameraManager.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "round/TurnManager.h"

namespace Tarsel {

void CameraManager::SelectCamera(CameraType type) {
    selected = type;
    for (std::size_t i = 0; i < gameCameras.size(); ++i) {
        if (gameCameras[i]) {
            gameCameras[i]->SetActive(i == static_cast<std::size_t>(type));
        }
    }
}

void CameraManager::SetGameCamera(CameraType type, engine::SceneObject* camera) {
    gameCameras[static_cast<std::size_t>(type)] = camera;
}

void CameraManager::OnGameStarted() {
    SelectCamera(usesFlexible ? CameraType::Flexible : CameraType::Start);
}

void CameraManager::OnHitBall() {
    if (!usesFlexible) {
        SelectCamera(CameraType::Start);
    }
}

void CameraManager::OnNextStroke() {
    if (!usesFlexible) {
        SelectCamera(CameraType::Start);
    }
}

void CameraManager::OnPlaceBall() {
    if (!usesFlexible) {
        SelectCamera(CameraType::Start);
    }
}

void CameraManager::OnWaitBall() {
    if (!usesFlexible) {
        SelectCamera(CameraType::Start);
    }
}

void CameraManager::OnMenuStarted() {
    SelectCamera(CameraType::Demo);
}

void CameraManager::OnNextTurn() {
    TurnManager* tm = TurnManager::instance();
    if (tm != nullptr && !tm->IsLocalPlayerTurn()) {
        Invoke("_onNextTurn", kOtherTurnDelay, [this] { _onNextTurn(); });
    }
}

void CameraManager::OnTriggerNotifierEnter(engine::SceneObject* go, engine::Collider&) {
    if (usesFlexible) {
        return;
    }
    for (auto& camera : gameCameras) {
        if (camera) {
            camera->SetActive(false);
        }
    }
    for (auto& camera : zoneCameras) {
        if (camera && camera.get() != go) {
            camera->SetActive(false);
        }
    }
    if (go != nullptr) {
        go->SetActive(true);
    }
}

void CameraManager::OnTriggerNotifierExit(engine::SceneObject* go, engine::Collider&) {
    if (!usesFlexible) {
        if (go != nullptr) {
            go->SetActive(false);
        }
        bool anyActive = false;
        for (auto& camera : zoneCameras) {
            anyActive = anyActive || (camera && camera->activeSelf());
        }
        if (!anyActive) {
            engine::Log::Info("START ALL INACTIVE");
            SelectCamera(CameraType::Start);
        }
    }
    engine::Log::Info("sale de zona");
}

}  // namespace Tarsel
