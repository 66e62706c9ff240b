#pragma once

#include "platform/IVRController.h"

namespace Tarsel {

// The headset's controllers: every answer comes from the world's headset runtime (none
// installed: nothing pressed, nothing moving). Buttons and axes are always asked for the
// active controller, whatever the caller names.
class VRControllerOculus : public IVRController {
public:
    // Neither is read by the operations.
    bool testDisconnected = false;

    void SetControllerVibration(float frequency, float amplitude,
                                Controller controllerMask) override;
    engine::Vector3 GetLocalControllerAcceleration(Controller controllerType) override;
    engine::Vector3 GetLocalControllerAngularAcceleration(Controller controllerType) override;
    engine::Vector3 GetLocalControllerAngularVelocity(Controller controllerType) override;
    engine::Vector3 GetLocalControllerVelocity(Controller controllerType) override;
    bool Get(VRButton virtualMask, Controller controllerMask) override;
    bool Get(RawButton rawMask, Controller controllerMask) override;
    float Get(Axis1D virtualMask, Controller controllerMask) override;
    bool GetUp(VRButton virtualMask, Controller controllerMask) override;
    bool GetDown(VRButton virtualMask, Controller controllerMask) override;
    // The rotation of the runtime's active controller; the argument is not used.
    engine::Quaternion GetLocalControllerRotation(Controller controllerType) override;
    Controller GetActiveController() override;
    float GetPrimaryIndexTriggerValue() override;
    float GetSecondaryIndexTriggerValue() override;
    engine::Vector2 GetPrimaryStickValues() override;
    engine::Vector2 GetSecondaryStickValues() override;
};

}  // namespace Tarsel
