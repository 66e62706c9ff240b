/*
 * Builds the rig, controller and boundary from templates, attaches the HUD to the head and
 * prepares the scene's canvases for the laser pointer. The order matters: the tracking mode is set
 * before the controller is placed, the rig supplies the eye camera for the canvases, and the new
 * raycasters exist before they are switched on. Missing templates or references skip their own
 * step and the rest goes on.
 */
#include "platform/VRApiSetup.h"

#include <typeinfo>

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "platform/GraphicRaycasterExtension.h"
#include "platform/SettingsDummy.h"
#include "platform/VRController.h"
#include "platform/VRInputModule.h"
#include "platform/VRPhysicsRaycaster.h"
#include "platform/VRRaycaster.h"
#include "platform/VRRigs.h"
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

// Compares the exact type, so classes derived from the standard raycaster do not count.
bool IsStandard(const engine::GraphicRaycaster& raycaster) {
    return typeid(raycaster) == typeid(engine::GraphicRaycaster);
}

}  // namespace

void VRApiSetup::Initialize() {
    SettingsDummy* settings = SettingsDummy::instance();
    // Outside the editor 6-DOF is always on; in the editor it needs a settings object that asks
    // for it.
    VRController::SetIs6DOF(VRSystem::IsEditor() ? settings != nullptr && settings->is6DOFInEditor
                                                 : true);
    cameraRig = Create(VRCameraRigTemplate, vrCameraRigParent);
    VRRigs* rigs = cameraRig ? cameraRig->GetComponent<VRRigs>() : nullptr;
    engine::Transform* eye = rigs != nullptr ? rigs->GetCenterEyeAnchor() : nullptr;
    if (userHud && eye != nullptr) {
        userHud->SetParent(eye, true);
    }
    controller = Create(VRControllerTemplate, vrControllerParent);
    if (controller) {
        VRController::SetHelper(controller->GetComponentInChildren<IVRControllerHelper>(true));
    }
    if (controller && VRController::Is6DOF()) {
        // A 3-DOF controller keeps the template's offset from the head.
        controller->transform().SetLocalPosition(engine::Vector3(0, 0, 0));
    }
    // Without an eye anchor or a camera on it, null is passed and the canvases handled there lose
    // their world camera.
    CreateRaycasters(eye != nullptr ? eye->gameObject().GetComponent<engine::Camera>() : nullptr);
    ActivateRaycasters();
    if (inputModule && VRController::helper() != nullptr) {
        inputModule->rayTransform = VRController::helper()->GetLaserOrigin();
    }
    boundary = Create(VRBoundaryTemplate, {});
    if (cameraDummy) {
        cameraDummy->SetActive(false);
    }
}

void VRApiSetup::CreateRaycasters(engine::Camera* camera) {
    for (engine::GraphicRaycaster* standard :
         engine::FindObjectsOfTypeAll<engine::GraphicRaycaster>()) {
        engine::SceneObject& object = standard->gameObject();
        // Canvases on other layers, and raycasters of derived types, keep their set-up.
        if (!IsStandard(*standard) || object.layer() != kUILayer) {
            continue;
        }
        if (auto* canvas = object.GetComponent<engine::Canvas>()) {
            canvas->worldCamera = camera;
        }
        // The check keeps a second run from adding another laser raycaster. A new one takes over
        // the standard one's blocking mask, so the same things block the pointer.
        if (object.GetComponent<VRRaycaster>() == nullptr) {
            auto& laser = object.AddComponent<VRRaycaster>();
            GraphicRaycasterExtension::SetBlockingMask(
                &laser, GraphicRaycasterExtension::GetBlockingMask(standard));
        }
    }
}

// In the editor the raycasters stay as they are.
void VRApiSetup::ActivateRaycasters() {
    if (VRSystem::IsEditor()) {
        return;
    }
    // Switching off comes first: should this search also return VR raycasters, the loops below
    // turn them on again.
    for (engine::GraphicRaycaster* raycaster :
         engine::FindObjectsOfTypeAll<engine::GraphicRaycaster>()) {
        raycaster->SetEnabled(false);
    }
    for (VRPhysicsRaycaster* raycaster : engine::FindObjectsOfTypeAll<VRPhysicsRaycaster>()) {
        raycaster->SetEnabled(true);
    }
    for (VRRaycaster* raycaster : engine::FindObjectsOfTypeAll<VRRaycaster>()) {
        raycaster->SetEnabled(true);
    }
}

}  // namespace Tarsel
