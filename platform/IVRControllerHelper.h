#pragma once

namespace engine {
class Transform;
}

namespace Tarsel {

// The controller object of the rig: laser origin, handedness, connection and model.
class IVRControllerHelper {
public:
    virtual ~IVRControllerHelper() = default;
    virtual bool IsConnected() = 0;
    virtual engine::Transform* GetLaserOrigin() = 0;
    virtual void SetLeftHanded(bool leftHanded) = 0;
    virtual bool IsLeftHanded() = 0;
    virtual int GetModel() = 0;
};

}  // namespace Tarsel
