#include "platform/VRApiSetup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "platform/SettingsDummy.h"
#include "platform/VRController.h"
#include "platform/VRSystem.h"

namespace Tarsel {

namespace {

engine::SceneObject* Create(const engine::Ref<engine::SceneObject>& original,
                            const engine::Ref<engine::Transform>& parent) {
    if (!original) {
        return nullptr;
    }
    return parent ? &engine::Instantiate(*original, *parent) : &engine::Instantiate(*original);
}

}  // namespace

void VRApiSetup::Initialize() {
    SettingsDummy* settings = SettingsDummy::instance();
    VRController::SetIs6DOF(VRSystem::IsEditor() ? settings != nullptr && settings->is6DOFInEditor
                                                 : true);
    cameraRig = Create(VRCameraRigTemplate, vrCameraRigParent);
    if (cameraRig && userHud) {
        userHud->SetParent(&cameraRig->transform(), true);
    }
    controller = Create(VRControllerTemplate, vrControllerParent);
    if (controller) {
        VRController::SetHelper(controller->GetComponentInChildren<IVRControllerHelper>(true));
    }
    if (controller && VRController::Is6DOF()) {
        // A 3-DOF controller keeps the template's offset from the head.
        controller->transform().SetLocalPosition(engine::Vector3(0, 0, 0));
    }
    boundary = Create(VRBoundaryTemplate, {});
    if (cameraDummy) {
        cameraDummy->SetActive(false);
    }
}

}  // namespace Tarsel
