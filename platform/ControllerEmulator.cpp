/*
 * Turns its own transform from one of two sources, chosen each frame by whether the app runs in
 * the editor. The editor path adds mouse movement to the local angles; the other path eases
 * towards the controller's rotation unless the anchor is in control.
 */
#include "platform/ControllerEmulator.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "platform/VRController.h"
#include "platform/VRSystem.h"

namespace Tarsel {

void ControllerEmulator::Start() {
    if (!VRSystem::IsEditor()) {
        // On a device the object rides the right controller's anchor of the rig, which holds
        // the tracked pose.
        controlledByAnchor = true;
    }
}

void ControllerEmulator::Update() {
    engine::Transform& t = transform();
    if (!VRSystem::IsEditor()) {
        if (!controlledByAnchor) {
            // Each frame covers 0.4 of the remaining turn: 40% after one frame, 64% after two.
            t.SetLocalRotation(engine::Quaternion::Slerp(
                t.localRotation(), VRController::GetLocalControllerRotation(Controller::Active),
                0.4f));
        }
        return;
    }
    const engine::xr::Keyboard& keys = engine::xr::CurrentKeyboard();
    if (!keys.GetKey(static_cast<int>(enableHotkey))) {
        return;
    }
    const engine::Vector2 mouse = keys.mouseDelta();
    engine::Vector3 angles = t.localEulerAngles();
    angles.x -= mouse.y * speed;
    if (keys.GetKey(static_cast<int>(rollModeHotkey))) {
        angles.z += mouse.x * speed;
    } else {
        angles.y += mouse.x * speed;
    }
    t.SetLocalEulerAngles(angles);
}

}  // namespace Tarsel
