/*
 * Stands in for the rig's controller object with fixed connection and model answers, while
 * handedness is stored and passed to the controller model.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/xr/ControllerModel.h"
#include "platform/IVRControllerHelper.h"

namespace Tarsel {

// The controller object of the development editor: always connected, the second model.
class VRControllerHelperDesktop : public engine::Component, public IVRControllerHelper {
public:
    // May be empty; SetLeftHanded then only records the hand.
    engine::Ref<engine::xr::ControllerModel> helper;
    engine::Ref<engine::Transform> laserOrigin;
    // Written by SetLeftHanded; assigning it directly would leave the model showing the other
    // hand.
    bool isLeftHanded = false;

    bool IsConnected() override { return true; }
    engine::Transform* GetLaserOrigin() override { return laserOrigin.get(); }
    void SetLeftHanded(bool leftHanded) override;
    bool IsLeftHanded() override { return isLeftHanded; }
    int GetModel() override { return 2; }
};

}  // namespace Tarsel
