/*
 * Implements both controller interfaces with constants, so one type can serve VRController as the
 * implementation and as the helper. It keeps no state: calls that set something are ignored, and
 * reads give the same answer every time.
 */
#pragma once

#include "platform/IVRController.h"
#include "platform/IVRControllerHelper.h"

namespace Tarsel {

// A controller that never presses anything and never moves (a run without input): axes read
// -1, the controller is connected, the model is 2.
class VRControllerDummy : public IVRController, public IVRControllerHelper {
public:
    void SetControllerVibration(float, float, Controller) override {}
    engine::Vector3 GetLocalControllerAcceleration(Controller) override { return {}; }
    engine::Vector3 GetLocalControllerAngularAcceleration(Controller) override { return {}; }
    engine::Vector3 GetLocalControllerAngularVelocity(Controller) override { return {}; }
    engine::Vector3 GetLocalControllerVelocity(Controller) override { return {}; }
    bool Get(VRButton, Controller) override { return false; }
    bool Get(RawButton, Controller) override { return false; }
    // Differs from the trigger getters below, which return 0 without going through this method, so
    // code comparing axis values sees -1 only here.
    float Get(Axis1D, Controller) override { return -1.0f; }
    bool GetUp(VRButton, Controller) override { return false; }
    bool GetDown(VRButton, Controller) override { return false; }
    engine::Quaternion GetLocalControllerRotation(Controller) override {
        return engine::Quaternion::identity();
    }
    Controller GetActiveController() override { return Controller::None; }
    float GetPrimaryIndexTriggerValue() override { return 0.0f; }
    float GetSecondaryIndexTriggerValue() override { return 0.0f; }
    engine::Vector2 GetPrimaryStickValues() override { return {}; }
    engine::Vector2 GetSecondaryStickValues() override { return {}; }

    bool IsConnected() override { return true; }
    // There is no laser origin, so users of this helper must accept null.
    engine::Transform* GetLaserOrigin() override { return nullptr; }
    // Ignored, so IsLeftHanded stays false even after a call with true.
    void SetLeftHanded(bool) override {}
    bool IsLeftHanded() override { return false; }
    int GetModel() override { return 2; }
};

}  // namespace Tarsel
