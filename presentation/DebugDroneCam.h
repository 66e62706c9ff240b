#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/NumberInput.h"
#include "presentation/CameraDrone.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace Tarsel {

// Developer panel of the drone flight: each number input writes one of the bound drone's
// settings, and the drone pushes its current values into the inputs when it binds the panel.
class DebugDroneCam : public engine::Component {
public:
    // Out of line: the drone's and the inputs' types are complete only there.
    DebugDroneCam();
    ~DebugDroneCam() override;

    engine::Ref<engine::Toggle> chkCameraMode;
    engine::Ref<NumberInput> _switchTargetLerpTime;
    engine::Ref<NumberInput> _takeOffTweenTime;
    engine::Ref<NumberInput> _limitA;
    engine::Ref<NumberInput> _limitB;
    engine::Ref<NumberInput> _droneSpeed;
    engine::Ref<NumberInput> _droneHeight;
    engine::Ref<NumberInput> _cameraInclination;
    engine::Ref<NumberInput> _cameraFOV;
    engine::Ref<engine::Text> txtSwitchTime;
    engine::Ref<engine::Text> txtTakeOffTime;
    engine::Ref<engine::Text> txtLimitA;
    engine::Ref<engine::Text> txtLimitB;
    engine::Ref<engine::Text> txtDroneSpeed;
    engine::Ref<engine::Text> txtInclination;
    engine::Ref<engine::Text> txtFOV;
    engine::Ref<CameraDrone> _cameraDrone;

    // Bound to the inputs' change events.
    void SetTakeOffTweenTime(const NumberInput& input);
    void SetDroneSpeed(const NumberInput& input);
    void SetDroneHeight(const NumberInput& input);
    void SetCameraInclination(const NumberInput& input);
    void SetCameraFOV(const NumberInput& input);

    // Called by the drone: the value is shown and its change event fires.
    void GetTakeOffTweenTime(float value);
    void GetDroneSpeed(float value);
    void GetDroneHeight(float value);
    void GetCameraInclination(float value);
    void GetCameraFOV(float value);

    // Binds the drone of the camera manager's drone slot and lets it fill the inputs.
    void OnEnable() override;

private:
    static void Put(const engine::Ref<NumberInput>& input, float value);
};

}  // namespace Tarsel
