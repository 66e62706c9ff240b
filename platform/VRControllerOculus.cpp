/*
 * Translates controller calls into headset runtime calls, passing enum values as plain bit masks.
 * The runtime pointer is fetched and checked on every call, so nothing is cached and a missing
 * runtime gives neutral results. Which controller is asked differs by group: linear and angular
 * motion and vibration use the caller's choice, while buttons, axes and rotation use the active
 * one.
 */
#include "platform/VRControllerOculus.h"

#include <cstdint>

#include "engine/xr/XR.h"

namespace Tarsel {

namespace {

// Substituted for the caller's controller in button and axis reads, so passing LTouch or RTouch
// gives the same result.
constexpr std::uint32_t kActive = static_cast<std::uint32_t>(Controller::Active);

// Works for the button, axis and controller enums alike, since they all have 32-bit unsigned
// underlying types and lose no bits.
std::uint32_t Bits(auto value) {
    return static_cast<std::uint32_t>(value);
}

}  // namespace

// Unlike the button reads, this keeps the caller's mask, so LTouch alone reaches the runtime as 1
// and Touch as 3.
void VRControllerOculus::SetControllerVibration(float frequency, float amplitude,
                                                Controller controllerMask) {
    if (auto* runtime = engine::xr::Runtime()) {
        runtime->SetControllerVibration(frequency, amplitude, Bits(controllerMask));
    }
}

engine::Vector3 VRControllerOculus::GetLocalControllerAcceleration(Controller controllerType) {
    auto* runtime = engine::xr::Runtime();
    return runtime != nullptr ? runtime->GetLocalControllerAcceleration(Bits(controllerType))
                              : engine::Vector3{};
}

engine::Vector3 VRControllerOculus::GetLocalControllerAngularAcceleration(
    Controller controllerType) {
    auto* runtime = engine::xr::Runtime();
    return runtime != nullptr ? runtime->GetLocalControllerAngularAcceleration(Bits(controllerType))
                              : engine::Vector3{};
}

engine::Vector3 VRControllerOculus::GetLocalControllerAngularVelocity(Controller controllerType) {
    auto* runtime = engine::xr::Runtime();
    return runtime != nullptr ? runtime->GetLocalControllerAngularVelocity(Bits(controllerType))
                              : engine::Vector3{};
}

engine::Vector3 VRControllerOculus::GetLocalControllerVelocity(Controller controllerType) {
    auto* runtime = engine::xr::Runtime();
    return runtime != nullptr ? runtime->GetLocalControllerVelocity(Bits(controllerType))
                              : engine::Vector3{};
}

bool VRControllerOculus::Get(VRButton virtualMask, Controller) {
    auto* runtime = engine::xr::Runtime();
    return runtime != nullptr && runtime->Get(Bits(virtualMask), kActive);
}

// Raw masks go to a separate runtime call because their bits mean other buttons: 0x100 is X here
// but Start among the virtual ones.
bool VRControllerOculus::Get(RawButton rawMask, Controller) {
    auto* runtime = engine::xr::Runtime();
    return runtime != nullptr && runtime->GetRaw(Bits(rawMask), kActive);
}

float VRControllerOculus::Get(Axis1D virtualMask, Controller) {
    auto* runtime = engine::xr::Runtime();
    return runtime != nullptr ? runtime->GetAxis1D(Bits(virtualMask), kActive) : 0.0f;
}

bool VRControllerOculus::GetUp(VRButton virtualMask, Controller) {
    auto* runtime = engine::xr::Runtime();
    return runtime != nullptr && runtime->GetUp(Bits(virtualMask), kActive);
}

bool VRControllerOculus::GetDown(VRButton virtualMask, Controller) {
    auto* runtime = engine::xr::Runtime();
    return runtime != nullptr && runtime->GetDown(Bits(virtualMask), kActive);
}

engine::Quaternion VRControllerOculus::GetLocalControllerRotation(Controller) {
    auto* runtime = engine::xr::Runtime();
    // Asks the runtime which controller is active and passes that answer straight back, rather
    // than sending the Active mask as the button reads do.
    return runtime != nullptr ? runtime->GetLocalControllerRotation(runtime->GetActiveController())
                              : engine::Quaternion::identity();
}

Controller VRControllerOculus::GetActiveController() {
    auto* runtime = engine::xr::Runtime();
    // The runtime's number is cast without a check, so it can be a value with no named enumerator;
    // compare it with the members you need and keep a default.
    return runtime != nullptr ? static_cast<Controller>(runtime->GetActiveController())
                              : Controller::None;
}

float VRControllerOculus::GetPrimaryIndexTriggerValue() {
    // Goes through the virtual Get, which supplies the null check and the 0 fallback; a subclass
    // that overrides the axis read changes this result too unless it also overrides this getter.
    return Get(Axis1D::PrimaryIndexTrigger, Controller::Active);
}

float VRControllerOculus::GetSecondaryIndexTriggerValue() {
    return Get(Axis1D::SecondaryIndexTrigger, Controller::Active);
}

// Sticks have their own runtime calls and take no controller mask, so no choice of controller
// applies here.
engine::Vector2 VRControllerOculus::GetPrimaryStickValues() {
    auto* runtime = engine::xr::Runtime();
    return runtime != nullptr ? runtime->GetPrimaryThumbstick() : engine::Vector2{};
}

engine::Vector2 VRControllerOculus::GetSecondaryStickValues() {
    auto* runtime = engine::xr::Runtime();
    return runtime != nullptr ? runtime->GetSecondaryThumbstick() : engine::Vector2{};
}

}  // namespace Tarsel
