/*
 * Switches the round's camera objects on and off in response to round events, trigger volumes and
 * a per-frame check. Slot switches end in SelectCamera, which turns the slots off, turns one on
 * and records it in selectedCamera; entering a zone switches objects directly and leaves that
 * record alone. When usesFlexible is set the discrete switches are skipped, and game start and
 * hits go to the CameraFlexible component instead. The drone keeps the earlier slot in
 * previousCamera so that it can be restored.
 */
#include "presentation/CameraManager.h"

#include <cstddef>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "presentation/CameraDynamic.h"
#include "presentation/CameraFlexible.h"
#include "presentation/Music.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"

namespace Tarsel {

namespace {

std::size_t Slot(CameraType type) {
    return static_cast<std::size_t>(type);
}

CameraDynamic* LongCamera(const std::array<engine::Ref<engine::SceneObject>, 8>& cameras) {
    // The follow camera exists only when the array reaches its slot.
    if (cameras.size() <= 2 || !cameras[Slot(CameraType::Long)]) {
        return nullptr;
    }
    return cameras[Slot(CameraType::Long)]->GetComponent<CameraDynamic>();
}

}  // namespace

void CameraManager::SelectCamera(CameraType type) {
    engine::Log::Info("Camera select: " + std::to_string(static_cast<int>(type)));
    // Drops a delayed _onNextTurn, which would otherwise replace this selection with the start
    // camera up to three seconds later.
    CancelInvoke();
    for (auto& camera : gameCameras) {
        if (camera) {
            camera->SetActive(false);
        }
    }
    engine::SceneObject* chosen = GetCamera(type);
    // With an empty slot the method ends here: the slots are already off and selectedCamera keeps
    // its earlier value.
    if (chosen == nullptr) {
        engine::Log::Warning("Selected camera does not exist");
        return;
    }
    chosen->SetActive(true);
    selectedCamera = type;
}

void CameraManager::SetGameCamera(CameraType type, engine::SceneObject* camera) {
    // A type beyond the array is ignored here, and GetCamera answers null for it.
    if (Slot(type) < gameCameras.size()) {
        gameCameras[Slot(type)] = camera;
    }
}

engine::SceneObject* CameraManager::GetCamera(CameraType type) const {
    return Slot(type) < gameCameras.size() ? gameCameras[Slot(type)].get() : nullptr;
}

void CameraManager::EnableDrone() {
    // A second call must not get through: it would store Drone as previousCamera, and DisableDrone
    // would then select the drone again.
    if (selectedCamera == CameraType::Drone) {
        return;
    }
    // Has to come before SelectCamera, which overwrites selectedCamera.
    previousCamera = selectedCamera;
    SelectCamera(CameraType::Drone);
    if (Music* music = Music::instance()) {
        music->PlayDroneMusic(true);
    }
}

void CameraManager::DisableDrone() {
    if (selectedCamera != CameraType::Drone) {
        return;
    }
    if (Music* music = Music::instance()) {
        music->PlayDroneMusic(false);
    }
    SelectCamera(previousCamera);
}

void CameraManager::InitializeLongCamera() {
    if (CameraDynamic* camera = LongCamera(gameCameras)) {
        camera->Initialize();
    }
}

void CameraManager::UnpinLongCamera() {
    if (CameraDynamic* camera = LongCamera(gameCameras)) {
        camera->enableTargetPos = false;
    }
}

void CameraManager::OnMenuStarted() {
    SelectCamera(CameraType::Demo);
}

void CameraManager::OnGameStarted() {
    engine::Log::Info("GAME STARTED");
    InitializeLongCamera();
    if (usesFlexible) {
        // The component is told of the start before its object is selected, so its handler runs
        // before SelectCamera switches the object on.
        if (engine::SceneObject* flexible = GetCamera(CameraType::Flexible)) {
            if (auto* camera = flexible->GetComponent<CameraFlexible>()) {
                camera->OnGameStarted();
            }
        }
        SelectCamera(CameraType::Flexible);
        engine::Log::Info("FLEXIBLE SELECTED");
    } else {
        SelectCamera(CameraType::Start);
        engine::Log::Info("START SELECTED");
    }
}

void CameraManager::OnWaitBall() {
    if (usesFlexible) {
        engine::Log::Info("WAIT YES FLEXIBLE");
        return;
    }
    engine::Log::Info("WAIT NO FLEXIBLE");
    SelectCamera(CameraType::Start);
}

void CameraManager::OnPlaceBall() {
    if (usesFlexible) {
        return;
    }
    SelectCamera(CameraType::Start);
    UnpinLongCamera();
}

void CameraManager::OnHitBall() {
    if (usesFlexible) {
        // A hit is only passed on in this mode; the selected slot stays as it is.
        if (engine::SceneObject* flexible = GetCamera(CameraType::Flexible)) {
            if (auto* camera = flexible->GetComponent<CameraFlexible>()) {
                camera->OnHitBall();
            }
        }
        return;
    }
    engine::Log::Info("HIT BALL NO FLEXIBLE");
    SelectCamera(CameraType::Start);
    UnpinLongCamera();
}

void CameraManager::OnStopBall() {
    if (usesFlexible) {
        return;
    }
    if (CameraDynamic* camera = LongCamera(gameCameras)) {
        camera->OnStopBall();
    }
}

void CameraManager::OnNextStroke() {
    if (usesFlexible) {
        engine::Log::Info("NEXT STROKE YES FLEXIBLE");
        return;
    }
    engine::Log::Info("NEXT STROKE NO FLEXIBLE");
    SelectCamera(CameraType::Start);
}

void CameraManager::OnNextTurn() {
    TurnManager* tm = TurnManager::instance();
    // On the local player's turn, or without a turn manager, nothing is scheduled.
    if (tm != nullptr && !tm->IsLocalPlayerTurn()) {
        Invoke("_onNextTurn", kOtherTurnDelay, [this] { _onNextTurn(); });
    }
}

void CameraManager::_onNextTurn() {
    // The mode is tested when the delay ends, not when the call was scheduled.
    if (usesFlexible) {
        return;
    }
    engine::Log::Info("NEXT TURN NO FLEXIBLE");
    SelectCamera(CameraType::Start);
    UnpinLongCamera();
}

void CameraManager::OnLoadGame() {
    if (usesFlexible) {
        engine::Log::Info("LOAD YES FLEXIBLE");
        return;
    }
    engine::Log::Info("LOAD NO FLEXIBLE");
    SelectCamera(CameraType::Start);
}

void CameraManager::OnTriggerExit(engine::Collider& other) {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->IsMainMenu() || gm->IsPuttingGreen() || gm->IsMiniGolf() ||
        usesFlexible || !other.gameObject().CompareTag("ball")) {
        return;
    }
    // The pitch camera needs both a pitch club and a mode other than classic; a pitch club in
    // classic mode gets the long camera like the other clubs.
    if (gm->clubType == ClubType::Pitch && !gm->IsClassic()) {
        SelectCamera(CameraType::Pitch);
    } else {
        SelectCamera(CameraType::Long);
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
        // The entered zone's camera is left out, so one that is already on is not switched off and
        // on again.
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
        // The start camera returns only when no zone camera is left on. Enter zone A, then B, then
        // leave A: B's camera is still on and nothing is selected. Leaving B afterwards finds none
        // on and selects Start.
        if (!anyActive) {
            engine::Log::Info("START ALL INACTIVE");
            SelectCamera(CameraType::Start);
        }
    }
    engine::Log::Info("sale de zona");
}

void CameraManager::CheckHoleCamera() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->IsMainMenu() || gm->IsPuttingGreen() || gm->IsMiniGolf() ||
        gm->IsDrivingRange() || usesFlexible) {
        return;
    }
    // A hole camera that is already on also ends the check, so Update does not select it anew each
    // frame.
    engine::SceneObject* hole = GetCamera(CameraType::Hole);
    // An empty hole slot changes nothing and reports nothing.
    if (hole == nullptr || hole->activeSelf() || !gm->ball) {
        return;
    }
    // With a pitch club the ball has to be at the green, and a running drone view is not
    // interrupted. With a putter the hit itself is enough. Other clubs never reach the hole camera
    // through this check.
    if (gm->clubType == ClubType::Pitch) {
        if (gm->ball->IsAtGreen() && selectedCamera != CameraType::Drone) {
            SelectCamera(CameraType::Hole);
        }
    } else if (gm->clubType == ClubType::Putt) {
        if (gm->ball->IsHit()) {
            SelectCamera(CameraType::Hole);
        }
    }
}

void CameraManager::Update() {
    try {
        CheckHoleCamera();
    } catch (const std::exception&) {
        // A frame's check failing changes nothing; the next frame tries again.
    }
}

}  // namespace Tarsel
