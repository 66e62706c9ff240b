/*
 * Carries numbers both ways between a drone camera and the panel's inputs. `OnEnable` finds the
 * drone and initializes it, the Get methods show a value they are handed, and the Set methods
 * write an input's value to the drone. Until a drone is bound, the Set methods do nothing.
 */
#include "presentation/DebugDroneCam.h"

#include "engine/core/SceneObject.h"
#include "platform/NumberInput.h"
#include "presentation/CameraDrone.h"
#include "presentation/CameraManager.h"
#include "presentation/CameraType.h"
#include "round/GolfManager.h"

namespace Tarsel {

DebugDroneCam::DebugDroneCam() = default;
DebugDroneCam::~DebugDroneCam() = default;

void DebugDroneCam::SetTakeOffTweenTime(const NumberInput& input) {
    if (_cameraDrone) {
        _cameraDrone->_takeOffTweenTime = input.value;
    }
}

void DebugDroneCam::SetDroneSpeed(const NumberInput& input) {
    if (_cameraDrone) {
        _cameraDrone->_droneTime = input.value;
    }
}

void DebugDroneCam::SetDroneHeight(const NumberInput& input) {
    if (_cameraDrone) {
        _cameraDrone->_droneHeight = input.value;
    }
}

void DebugDroneCam::SetCameraInclination(const NumberInput& input) {
    if (_cameraDrone) {
        _cameraDrone->_xRot = input.value;
    }
}

void DebugDroneCam::SetCameraFOV(const NumberInput& input) {
    if (_cameraDrone) {
        // Goes through the drone's own setter, unlike the other four settings, which are written
        // straight to its fields.
        _cameraDrone->SetCameraFOV(input.value);
    }
}

void DebugDroneCam::Put(const engine::Ref<NumberInput>& input, float value) {
    // An input that is not assigned is skipped, so a panel may leave some of them out.
    if (input) {
        input->SetValue(value, true, false);
    }
}

void DebugDroneCam::GetTakeOffTweenTime(float value) {
    Put(_takeOffTweenTime, value);
}

void DebugDroneCam::GetDroneSpeed(float value) {
    Put(_droneSpeed, value);
}

void DebugDroneCam::GetDroneHeight(float value) {
    Put(_droneHeight, value);
}

void DebugDroneCam::GetCameraInclination(float value) {
    Put(_cameraInclination, value);
}

void DebugDroneCam::GetCameraFOV(float value) {
    Put(_cameraFOV, value);
}

void DebugDroneCam::OnEnable() {
    GolfManager* gm = GolfManager::instance();
    // Each early return leaves an earlier binding as it was.
    if (gm == nullptr || !gm->cameraManager) {
        return;
    }
    engine::SceneObject* drone = gm->cameraManager->GetCamera(CameraType::Drone);
    if (drone == nullptr) {
        return;
    }
    // The drone object may be switched off; its settings are read all the same.
    if (auto* camera = drone->GetComponent<CameraDrone>()) {
        // Bound before `Initialize`, so that change events fired while the inputs are being filled
        // already find a drone to write to.
        _cameraDrone = camera;
        camera->Initialize();
    }
}

}  // namespace Tarsel
