#include "platform/VRController.h"

#include <utility>

#include "engine/core/World.h"

namespace Tarsel {

namespace {
struct ControllerState {
    std::unique_ptr<IVRController> impl;
    bool is6DOF = true;
};
engine::WorldLocal<ControllerState> state;
}  // namespace

void VRController::SetImpl(std::unique_ptr<IVRController> impl) {
    state->impl = std::move(impl);
}

IVRController* VRController::impl() {
    return state->impl.get();
}

bool VRController::Get(VRButton virtualMask, Controller controllerMask) {
    return state->impl && state->impl->Get(virtualMask, controllerMask);
}

bool VRController::GetUp(VRButton virtualMask, Controller controllerMask) {
    return state->impl && state->impl->GetUp(virtualMask, controllerMask);
}

bool VRController::GetDown(VRButton virtualMask, Controller controllerMask) {
    return state->impl && state->impl->GetDown(virtualMask, controllerMask);
}

Controller VRController::GetActiveController() {
    return state->impl ? state->impl->GetActiveController() : Controller::None;
}

bool VRController::Is6DOF() {
    return state->is6DOF;
}

void VRController::SetIs6DOF(bool is6DOF) {
    state->is6DOF = is6DOF;
}

}  // namespace Tarsel
