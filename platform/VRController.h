#pragma once

#include <memory>

#include "platform/IVRController.h"
#include "platform/IVRControllerHelper.h"

namespace Tarsel {

// The facade of every controller read, over the implementation installed at start-up and the
// rig's controller object. Before an implementation is installed no button is ever down and
// nothing moves; before a controller object is taken the controller counts as connected.
class VRController {
public:
    static void SetImpl(std::unique_ptr<IVRController> impl);
    static IVRController* impl();
    // The controller object of the rig (a component of the scene, not owned here).
    static void SetHelper(IVRControllerHelper* helper);
    static IVRControllerHelper* helper();

    static bool Get(VRButton virtualMask, Controller controllerMask);
    static bool Get(RawButton rawMask, Controller controllerMask);
    static float Get(Axis1D virtualMask, Controller controllerMask);
    static bool GetUp(VRButton virtualMask, Controller controllerMask);
    static bool GetDown(VRButton virtualMask, Controller controllerMask);
    static Controller GetActiveController();
    static engine::Vector3 GetLocalControllerAcceleration(Controller controllerType);
    static engine::Vector3 GetLocalControllerAngularAcceleration(Controller controllerType);
    static engine::Vector3 GetLocalControllerAngularVelocity(Controller controllerType);
    static engine::Quaternion GetLocalControllerRotation(Controller controllerType);
    static engine::Vector3 GetLocalControllerVelocity(Controller controllerType);
    static void SetControllerVibration(float frequency, float amplitude, Controller controllerMask);
    static float GetPrimaryIndexTriggerValue();
    static float GetSecondaryIndexTriggerValue();
    static engine::Vector2 GetPrimaryStickValues();
    static engine::Vector2 GetSecondaryStickValues();

    static void SetLeftHanded(bool leftHanded);
    static bool IsConnected();
    static int GetModel();

    // Whether the controller is tracked in six degrees of freedom (true until the rig says).
    static bool Is6DOF();
    static void SetIs6DOF(bool is6DOF);
};

}  // namespace Tarsel
