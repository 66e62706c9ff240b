#pragma once

#include <map>

#include "engine/xr/XRInput.h"
#include "platform/IVRController.h"

namespace Tarsel {

// The controllers read through the generic XR input layer: devices found by their hand node,
// values read by named features. The layer reports only current values, so this keeps its own
// last and current button states: UpdateInputState must run once per frame before the queries
// for GetDown and GetUp to see a change. No initializer installs it.
class VRControllerXRI : public IVRController {
public:
    VRControllerXRI();

    engine::xr::InputDevice leftControllerDevice;
    engine::xr::InputDevice rightControllerDevice;
    engine::xr::InputDevice invalidDevice;

    std::map<VRButton, engine::xr::BoolFeature> vrRightButtonMap;
    std::map<VRButton, engine::xr::BoolFeature> vrLeftButtonMap;
    std::map<RawButton, engine::xr::BoolFeature> rawRightButtonMap;
    std::map<RawButton, engine::xr::BoolFeature> rawLeftButtonMap;
    std::map<Axis1D, engine::xr::FloatFeature> vrRightAxis1DMap;
    std::map<Axis1D, engine::xr::FloatFeature> vrLeftAxis1DMap;

    std::map<VRButton, bool> vrRightLastState;
    std::map<VRButton, bool> vrRightCurrentState;
    std::map<VRButton, bool> vrLeftLastState;
    std::map<VRButton, bool> vrLeftCurrentState;

    void UpdateInputState();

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
    engine::Quaternion GetLocalControllerRotation(Controller controllerType) override;
    Controller GetActiveController() override;
    float GetPrimaryIndexTriggerValue() override;
    float GetSecondaryIndexTriggerValue() override;
    engine::Vector2 GetPrimaryStickValues() override { return {}; }
    engine::Vector2 GetSecondaryStickValues() override { return {}; }

private:
    Controller Resolve(Controller controller) const;
    const engine::xr::InputDevice& Device(Controller resolved);
    engine::Vector3 Motion(Controller controllerType, engine::xr::VectorFeature feature);
    bool Read(const engine::xr::InputDevice& device, engine::xr::BoolFeature feature) const;
};

}  // namespace Tarsel
