#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "platform/VRButton.h"

namespace Tarsel {

// Input and motion of the hand controllers. Motion vectors are local to the tracking space, as
// the runtime reports them: m/s, m/s², rad/s, rad/s².
class IVRController {
public:
    virtual ~IVRController() = default;
    virtual void SetControllerVibration(float frequency, float amplitude,
                                        Controller controllerMask) = 0;
    virtual engine::Vector3 GetLocalControllerAcceleration(Controller controllerType) = 0;
    virtual engine::Vector3 GetLocalControllerAngularAcceleration(Controller controllerType) = 0;
    virtual engine::Vector3 GetLocalControllerAngularVelocity(Controller controllerType) = 0;
    virtual engine::Vector3 GetLocalControllerVelocity(Controller controllerType) = 0;
    // Held now.
    virtual bool Get(VRButton virtualMask, Controller controllerMask) = 0;
    virtual bool Get(RawButton rawMask, Controller controllerMask) = 0;
    // 0 to 1 for a trigger.
    virtual float Get(Axis1D virtualMask, Controller controllerMask) = 0;
    // Released in this frame.
    virtual bool GetUp(VRButton virtualMask, Controller controllerMask) = 0;
    // Pressed in this frame.
    virtual bool GetDown(VRButton virtualMask, Controller controllerMask) = 0;
    virtual engine::Quaternion GetLocalControllerRotation(Controller controllerType) = 0;
    virtual Controller GetActiveController() = 0;
    virtual float GetPrimaryIndexTriggerValue() = 0;
    virtual float GetSecondaryIndexTriggerValue() = 0;
    virtual engine::Vector2 GetPrimaryStickValues() = 0;
    virtual engine::Vector2 GetSecondaryStickValues() = 0;
};

}  // namespace Tarsel
