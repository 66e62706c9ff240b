#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/xr/ControllerModel.h"
#include "platform/IVRControllerHelper.h"

namespace Tarsel {

// The controller object on the headset: connected as the runtime's controller model says, and
// also while the app lacks input focus or the model object is inactive (so that no warning
// shows over the system menu); the model follows the headset type.
class VRControllerHelperOculus : public engine::Component, public IVRControllerHelper {
public:
    engine::Ref<engine::xr::ControllerModel> helper;
    engine::Ref<engine::Transform> laserOrigin;
    bool isLeftHanded = false;

    bool IsConnected() override;
    engine::Transform* GetLaserOrigin() override { return laserOrigin.get(); }
    void SetLeftHanded(bool leftHanded) override;
    bool IsLeftHanded() override { return isLeftHanded; }
    int GetModel() override;
};

}  // namespace Tarsel
