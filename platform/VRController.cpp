/*
 * Routes controller calls to two separately installed objects: an owned implementation for
 * buttons, axes, motion and vibration, and a borrowed helper for handedness, connection and model.
 * Both live in one world-local state next to the six-degrees flag. Each call checks for its object
 * first and otherwise returns a neutral value or does nothing, so callers need no null checks.
 * SetImpl and SetHelper may run in either order, and neither touches what the other stored.
 */
#include "platform/VRController.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Tarsel {

namespace {
struct ControllerState {
    std::unique_ptr<IVRController> impl;
    // Not owned, and may dangle once a component helper is destroyed; read it through helper(),
    // which checks for that.
    IVRControllerHelper* helperPtr = nullptr;
    // A helper that is a scene component counts only while its component lives.
    engine::Ref<engine::Component> helperComponent;
    // Tells a plain helper, whose helperComponent is empty from the start, from a component helper
    // whose reference has become empty because the component is gone.
    bool helperIsComponent = false;
    bool is6DOF = true;

    // Gives null only for a component helper whose component no longer lives. A VRControllerDummy
    // is no component, so the flag is false and its pointer is returned unchecked; its owner must
    // keep it alive or call SetHelper again before destroying it.
    IVRControllerHelper* helper() const {
        return helperIsComponent && !helperComponent ? nullptr : helperPtr;
    }
};
engine::WorldLocal<ControllerState> state;

IVRController* Impl() {
    return state->impl.get();
}
}  // namespace

void VRController::SetImpl(std::unique_ptr<IVRController> impl) {
    // The previous implementation is destroyed here, so pointers taken from impl() before this
    // call become invalid.
    state->impl = std::move(impl);
}

IVRController* VRController::impl() {
    return Impl();
}

void VRController::SetHelper(IVRControllerHelper* helper) {
    // A cross-cast from the interface to the component base, which succeeds only if the object
    // derives from both. A null helper also gives null, so SetHelper(nullptr) clears the flag and
    // the reference together with the pointer.
    auto* component = dynamic_cast<engine::Component*>(helper);
    state->helperPtr = helper;
    state->helperIsComponent = component != nullptr;
    state->helperComponent = component;
}

IVRControllerHelper* VRController::helper() {
    return state->helper();
}

bool VRController::Get(VRButton virtualMask, Controller controllerMask) {
    return Impl() != nullptr && Impl()->Get(virtualMask, controllerMask);
}

bool VRController::Get(RawButton rawMask, Controller controllerMask) {
    return Impl() != nullptr && Impl()->Get(rawMask, controllerMask);
}

float VRController::Get(Axis1D virtualMask, Controller controllerMask) {
    return Impl() != nullptr ? Impl()->Get(virtualMask, controllerMask) : 0.0f;
}

bool VRController::GetUp(VRButton virtualMask, Controller controllerMask) {
    return Impl() != nullptr && Impl()->GetUp(virtualMask, controllerMask);
}

bool VRController::GetDown(VRButton virtualMask, Controller controllerMask) {
    return Impl() != nullptr && Impl()->GetDown(virtualMask, controllerMask);
}

Controller VRController::GetActiveController() {
    return Impl() != nullptr ? Impl()->GetActiveController() : Controller::None;
}

engine::Vector3 VRController::GetLocalControllerAcceleration(Controller controllerType) {
    return Impl() != nullptr ? Impl()->GetLocalControllerAcceleration(controllerType)
                             : engine::Vector3{};
}

engine::Vector3 VRController::GetLocalControllerAngularAcceleration(Controller controllerType) {
    return Impl() != nullptr ? Impl()->GetLocalControllerAngularAcceleration(controllerType)
                             : engine::Vector3{};
}

engine::Vector3 VRController::GetLocalControllerAngularVelocity(Controller controllerType) {
    return Impl() != nullptr ? Impl()->GetLocalControllerAngularVelocity(controllerType)
                             : engine::Vector3{};
}

engine::Quaternion VRController::GetLocalControllerRotation(Controller controllerType) {
    // Identity stands for "no rotation" and can be applied to a transform as it is.
    return Impl() != nullptr ? Impl()->GetLocalControllerRotation(controllerType)
                             : engine::Quaternion::identity();
}

engine::Vector3 VRController::GetLocalControllerVelocity(Controller controllerType) {
    return Impl() != nullptr ? Impl()->GetLocalControllerVelocity(controllerType)
                             : engine::Vector3{};
}

void VRController::SetControllerVibration(float frequency, float amplitude,
                                          Controller controllerMask) {
    if (Impl() != nullptr) {
        Impl()->SetControllerVibration(frequency, amplitude, controllerMask);
    }
}

float VRController::GetPrimaryIndexTriggerValue() {
    return Impl() != nullptr ? Impl()->GetPrimaryIndexTriggerValue() : 0.0f;
}

float VRController::GetSecondaryIndexTriggerValue() {
    return Impl() != nullptr ? Impl()->GetSecondaryIndexTriggerValue() : 0.0f;
}

engine::Vector2 VRController::GetPrimaryStickValues() {
    return Impl() != nullptr ? Impl()->GetPrimaryStickValues() : engine::Vector2{};
}

engine::Vector2 VRController::GetSecondaryStickValues() {
    return Impl() != nullptr ? Impl()->GetSecondaryStickValues() : engine::Vector2{};
}

// The choice is not stored here: without a live helper the call is lost, and a helper installed
// later has to be told again.
void VRController::SetLeftHanded(bool leftHanded) {
    if (IVRControllerHelper* h = helper()) {
        h->SetLeftHanded(leftHanded);
    }
}

bool VRController::IsConnected() {
    IVRControllerHelper* h = helper();
    return h == nullptr || h->IsConnected();
}

int VRController::GetModel() {
    IVRControllerHelper* h = helper();
    // Zero is also what the headset helper reports for a type it does not list, so this value
    // alone does not show whether a helper exists.
    return h != nullptr ? h->GetModel() : 0;
}

bool VRController::Is6DOF() {
    // Kept in the shared state, so it survives replacing the implementation or the helper.
    return state->is6DOF;
}

void VRController::SetIs6DOF(bool is6DOF) {
    state->is6DOF = is6DOF;
}

}  // namespace Tarsel
