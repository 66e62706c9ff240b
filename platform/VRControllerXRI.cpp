/*
 * Answers button, axis and motion queries by reading named features from one of two hand devices.
 * A query first settles which hand is meant through Resolve, then picks that hand's lookup table
 * and gets its device from Device. The Get queries read the device at the moment of the call,
 * while GetUp and GetDown compare two stored snapshots that UpdateInputState moves forward. An
 * invalid device or a feature that cannot be read gives false, 0.0f or a default value, so callers
 * get no sign of the failure.
 */
#include "platform/VRControllerXRI.h"

#include <algorithm>

#include "engine/xr/XR.h"
#include "platform/VRController.h"

namespace Tarsel {

using engine::xr::BoolFeature;
using engine::xr::FloatFeature;
using engine::xr::InputDevice;
using engine::xr::Node;
using engine::xr::VectorFeature;

// Each hand has its own tables over the same features: PrimaryButton answers to One on the right
// hand and to Three on the left. Names starting with Secondary belong to the right hand and names
// starting with Primary to the left, while Back stands in the tables of both.
VRControllerXRI::VRControllerXRI()
    : leftControllerDevice(Node::LeftHand), rightControllerDevice(Node::RightHand) {
    vrRightButtonMap = {{VRButton::One, BoolFeature::PrimaryButton},
                        {VRButton::Two, BoolFeature::SecondaryButton},
                        {VRButton::SecondaryIndexTrigger, BoolFeature::TriggerButton},
                        {VRButton::SecondaryHandTrigger, BoolFeature::GripButton},
                        {VRButton::SecondaryThumbstick, BoolFeature::Primary2DAxisClick},
                        {VRButton::Back, BoolFeature::MenuButton}};
    vrLeftButtonMap = {{VRButton::Three, BoolFeature::PrimaryButton},
                       {VRButton::Four, BoolFeature::SecondaryButton},
                       {VRButton::PrimaryIndexTrigger, BoolFeature::TriggerButton},
                       {VRButton::PrimaryHandTrigger, BoolFeature::GripButton},
                       {VRButton::PrimaryThumbstick, BoolFeature::Primary2DAxisClick},
                       {VRButton::Back, BoolFeature::MenuButton}};
    rawRightButtonMap = {{RawButton::A, BoolFeature::PrimaryButton},
                         {RawButton::B, BoolFeature::SecondaryButton},
                         {RawButton::RIndexTrigger, BoolFeature::TriggerButton},
                         {RawButton::RHandTrigger, BoolFeature::GripButton},
                         {RawButton::RThumbstick, BoolFeature::Primary2DAxisClick},
                         {RawButton::Back, BoolFeature::MenuButton}};
    rawLeftButtonMap = {{RawButton::X, BoolFeature::PrimaryButton},
                        {RawButton::Y, BoolFeature::SecondaryButton},
                        {RawButton::LIndexTrigger, BoolFeature::TriggerButton},
                        {RawButton::LHandTrigger, BoolFeature::GripButton},
                        {RawButton::LThumbstick, BoolFeature::Primary2DAxisClick},
                        {RawButton::Back, BoolFeature::MenuButton}};
    vrRightAxis1DMap = {{Axis1D::SecondaryIndexTrigger, FloatFeature::Trigger},
                        {Axis1D::SecondaryHandTrigger, FloatFeature::Grip}};
    vrLeftAxis1DMap = {{Axis1D::PrimaryIndexTrigger, FloatFeature::Trigger},
                       {Axis1D::PrimaryHandTrigger, FloatFeature::Grip}};
    // The snapshots are seeded with the same buttons as the VRButton tables. UpdateInputState
    // walks only the keys present here, so a button added to a table but not to these lists would
    // answer Get yet never show a change in GetUp or GetDown.
    for (VRButton b :
         {VRButton::One, VRButton::Two, VRButton::SecondaryIndexTrigger,
          VRButton::SecondaryHandTrigger, VRButton::SecondaryThumbstick, VRButton::Back}) {
        vrRightLastState[b] = vrRightCurrentState[b] = false;
    }
    for (VRButton b : {VRButton::Three, VRButton::Four, VRButton::PrimaryIndexTrigger,
                       VRButton::PrimaryHandTrigger, VRButton::PrimaryThumbstick, VRButton::Back}) {
        vrLeftLastState[b] = vrLeftCurrentState[b] = false;
    }
}

// Replaces Active by the dominant hand and passes other values through unchanged. With no helper
// installed the right hand is taken.
Controller VRControllerXRI::Resolve(Controller controller) const {
    if (controller != Controller::Active) {
        return controller;
    }
    IVRControllerHelper* helper = VRController::helper();
    return helper != nullptr && helper->IsLeftHanded() ? Controller::LTouch : Controller::RTouch;
}

// Expects a value that has been through Resolve. A device that has become invalid is looked up
// again on the next query, so a controller that connects late is picked up without a restart. The
// reference is to a member, so a later call for the same hand can change what it refers to.
const InputDevice& VRControllerXRI::Device(Controller resolved) {
    if (resolved == Controller::LTouch) {
        if (!leftControllerDevice.isValid()) {
            leftControllerDevice = engine::xr::Input().GetDeviceAtNode(Node::LeftHand);
        }
        return leftControllerDevice;
    }
    if (resolved == Controller::RTouch) {
        if (!rightControllerDevice.isValid()) {
            rightControllerDevice = engine::xr::Input().GetDeviceAtNode(Node::RightHand);
        }
        return rightControllerDevice;
    }
    // Anything other than the two hands gets the default-constructed device, which is why the
    // readers test isValid() first.
    return invalidDevice;
}

// Folds three cases into false: an invalid device, a feature the device does not report, and a
// button that is up.
bool VRControllerXRI::Read(const InputDevice& device, BoolFeature feature) const {
    bool value = false;
    return device.isValid() && device.TryGetFeatureValue(feature, value) && value;
}

// The old value must be saved before Get overwrites it, or both snapshots would be equal and no
// edge would be seen. The hands are named explicitly, so a change of dominant hand does not mix
// their histories.
void VRControllerXRI::UpdateInputState() {
    for (auto& [button, current] : vrRightCurrentState) {
        vrRightLastState[button] = current;
        current = Get(button, Controller::RTouch);
    }
    for (auto& [button, current] : vrLeftCurrentState) {
        vrLeftLastState[button] = current;
        current = Get(button, Controller::LTouch);
    }
}

// Reads the live state, not the snapshots. A button missing from the chosen hand's table is simply
// up: One with RTouch reads PrimaryButton, One with LTouch gives false.
bool VRControllerXRI::Get(VRButton virtualMask, Controller controllerMask) {
    const Controller c = Resolve(controllerMask);
    const auto& map = c == Controller::RTouch ? vrRightButtonMap : vrLeftButtonMap;
    const InputDevice& device = Device(c);
    if (virtualMask == VRButton::Any) {
        return std::any_of(map.begin(), map.end(),
                           [&](const auto& entry) { return Read(device, entry.second); });
    }
    const auto it = map.find(virtualMask);
    return it != map.end() && Read(device, it->second);
}

// A raw button names its own hand, so the controller argument plays no part.
bool VRControllerXRI::Get(RawButton rawMask, Controller) {
    if (rawMask == RawButton::Any) {
        const InputDevice& right = Device(Controller::RTouch);
        // The VRButton tables serve here because they list the same features as the raw ones.
        const bool anyRight = std::any_of(vrRightButtonMap.begin(), vrRightButtonMap.end(),
                                          [&](const auto& e) { return Read(right, e.second); });
        if (anyRight) {
            return true;
        }
        const InputDevice& left = Device(Controller::LTouch);
        return std::any_of(vrLeftButtonMap.begin(), vrLeftButtonMap.end(),
                           [&](const auto& e) { return Read(left, e.second); });
    }
    // The right table is searched first, so a button listed in both, such as Back, is read from
    // the right hand.
    if (const auto it = rawRightButtonMap.find(rawMask); it != rawRightButtonMap.end()) {
        return Read(Device(Controller::RTouch), it->second);
    }
    if (const auto it = rawLeftButtonMap.find(rawMask); it != rawLeftButtonMap.end()) {
        return Read(Device(Controller::LTouch), it->second);
    }
    return false;
}

// The axis must be in the chosen hand's table: SecondaryHandTrigger with RTouch reads Grip, and
// with LTouch gives 0.0f without touching the device.
float VRControllerXRI::Get(Axis1D virtualMask, Controller controllerMask) {
    const Controller c = Resolve(controllerMask);
    const auto& map = c == Controller::RTouch ? vrRightAxis1DMap : vrLeftAxis1DMap;
    const auto it = map.find(virtualMask);
    if (it == map.end()) {
        return 0.0f;
    }
    const InputDevice& device = Device(c);
    float value = 0.0f;
    return device.isValid() && device.TryGetFeatureValue(it->second, value) ? value : 0.0f;
}

namespace {

// Looks for one edge between the snapshots: up to down when down is true, down to up otherwise.
// With before false and now true, a down query gives true; a button held through both snapshots
// gives false for either query.
bool Changed(const std::map<VRButton, bool>& last, const std::map<VRButton, bool>& current,
             VRButton button, bool down) {
    const auto edge = [down](bool before, bool now) {
        return down ? !before && now : before && !now;
    };
    // Any is not a key in the snapshots, so each button is tested by itself. One button pressed
    // while another stays held still counts as a change.
    if (button == VRButton::Any) {
        for (const auto& [b, now] : current) {
            const auto it = last.find(b);
            if (edge(it != last.end() && it->second, now)) {
                return true;
            }
        }
        return false;
    }
    // A button the hand does not have is missing from the snapshots and never changes.
    const auto c = current.find(button);
    const auto l = last.find(button);
    return c != current.end() && l != last.end() && edge(l->second, c->second);
}

}  // namespace

// Works on the snapshots alone, so the answer stays the same until the next UpdateInputState. A
// hand other than RTouch after Resolve uses the left snapshots.
bool VRControllerXRI::GetUp(VRButton virtualMask, Controller controllerMask) {
    const bool right = Resolve(controllerMask) == Controller::RTouch;
    return right ? Changed(vrRightLastState, vrRightCurrentState, virtualMask, false)
                 : Changed(vrLeftLastState, vrLeftCurrentState, virtualMask, false);
}

bool VRControllerXRI::GetDown(VRButton virtualMask, Controller controllerMask) {
    const bool right = Resolve(controllerMask) == Controller::RTouch;
    return right ? Changed(vrRightLastState, vrRightCurrentState, virtualMask, true)
                 : Changed(vrLeftLastState, vrLeftCurrentState, virtualMask, true);
}

// Shared by the four motion getters. The vector is returned only when the read succeeds; otherwise
// a fresh default one is returned, so a partly written value cannot leak out.
engine::Vector3 VRControllerXRI::Motion(Controller controllerType, VectorFeature feature) {
    const InputDevice& device = Device(Resolve(controllerType));
    engine::Vector3 value;
    return device.isValid() && device.TryGetFeatureValue(feature, value) ? value
                                                                         : engine::Vector3{};
}

engine::Vector3 VRControllerXRI::GetLocalControllerAcceleration(Controller controllerType) {
    return Motion(controllerType, VectorFeature::DeviceAcceleration);
}

engine::Vector3 VRControllerXRI::GetLocalControllerAngularAcceleration(Controller controllerType) {
    return Motion(controllerType, VectorFeature::DeviceAngularAcceleration);
}

engine::Vector3 VRControllerXRI::GetLocalControllerAngularVelocity(Controller controllerType) {
    return Motion(controllerType, VectorFeature::DeviceAngularVelocity);
}

engine::Vector3 VRControllerXRI::GetLocalControllerVelocity(Controller controllerType) {
    return Motion(controllerType, VectorFeature::DeviceVelocity);
}

// Falls back to the identity rotation, which leaves whatever it is applied to unturned.
engine::Quaternion VRControllerXRI::GetLocalControllerRotation(Controller controllerType) {
    const InputDevice& device = Device(Resolve(controllerType));
    engine::Quaternion value = engine::Quaternion::identity();
    return device.isValid() &&
                   device.TryGetFeatureValue(engine::xr::RotationFeature::DeviceRotation, value)
               ? value
               : engine::Quaternion::identity();
}

Controller VRControllerXRI::GetActiveController() {
    return Resolve(Controller::Active);
}

float VRControllerXRI::GetPrimaryIndexTriggerValue() {
    return Get(Axis1D::PrimaryIndexTrigger, Controller::Active);
}

float VRControllerXRI::GetSecondaryIndexTriggerValue() {
    return Get(Axis1D::SecondaryIndexTrigger, Controller::Active);
}

void VRControllerXRI::SetControllerVibration(float, float amplitude, Controller controllerMask) {
    const InputDevice& device = Device(Resolve(controllerMask));
    engine::xr::HapticCapabilities caps;
    // The impulse is sent only if the device reports support for it. The amplitude is limited to 0
    // to 1, so 1.5 is sent as 1.
    if (device.isValid() && device.TryGetHapticCapabilities(caps) && caps.supportsImpulse) {
        device.SendHapticImpulse(0, std::clamp(amplitude, 0.0f, 1.0f), 2.0f);
    }
}

}  // namespace Tarsel
