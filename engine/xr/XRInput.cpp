/*
 * Answers the generic layer's queries about a head or hand device from the world's current headset
 * runtime. Each query first goes through ValidRuntime, which looks the runtime up afresh and
 * checks that the device is present. The feature and the hand then select raw button bits, an axis
 * or a field of the node's state. A query that returns false leaves the caller's output as it was.
 */
#include "engine/xr/XRInput.h"

#include <algorithm>

#include "engine/xr/XR.h"

namespace engine::xr {

namespace {

// Every node but the left hand maps to the right controller, the head included, so callers rule
// out the head first.
std::uint32_t ControllerOf(Node node) {
    return node == Node::LeftHand ? mask::LTouch : mask::RTouch;
}

std::uint32_t RawBitOf(BoolFeature feature, bool left) {
    switch (feature) {
        case BoolFeature::PrimaryButton:
            return left ? mask::RawX : mask::RawA;
        case BoolFeature::SecondaryButton:
            return left ? mask::RawY : mask::RawB;
        case BoolFeature::TriggerButton:
            return left ? mask::RawLIndexTrigger : mask::RawRIndexTrigger;
        case BoolFeature::GripButton:
            return left ? mask::RawLHandTrigger : mask::RawRHandTrigger;
        case BoolFeature::Primary2DAxisClick:
            return left ? mask::RawLThumbstick : mask::RawRThumbstick;
        case BoolFeature::MenuButton:
            // On the left hand either bit counts as a press, since the caller only tests whether
            // the masked result is non-zero.
            return left ? mask::RawStart | mask::RawBack : mask::RawBack;
    }
    return 0;
}

}  // namespace

HeadsetRuntime* InputDevice::ValidRuntime() const {
    // A default-built device holds Node::Head, so without this test it would pass for the headset.
    if (!bound_) {
        return nullptr;
    }
    // Looked up on every call and not kept, because Install can replace the runtime between two
    // queries.
    HeadsetRuntime* runtime = Runtime();
    if (runtime == nullptr) {
        return nullptr;
    }
    if (node_ == Node::Head) {
        return runtime->headsetPresent() ? runtime : nullptr;
    }
    return runtime->IsControllerConnected(ControllerOf(node_)) ? runtime : nullptr;
}

bool InputDevice::isValid() const {
    return ValidRuntime() != nullptr;
}

bool InputDevice::TryGetFeatureValue(BoolFeature feature, bool& value) const {
    HeadsetRuntime* runtime = ValidRuntime();
    // The head is refused even while a headset is present, so false here does not prove that the
    // device is invalid.
    if (runtime == nullptr || node_ == Node::Head) {
        return false;
    }
    const std::uint32_t bits = RawBitOf(feature, node_ == Node::LeftHand);
    value = (runtime->input().rawButtons & bits) != 0;
    return true;
}

bool InputDevice::TryGetFeatureValue(FloatFeature feature, float& value) const {
    HeadsetRuntime* runtime = ValidRuntime();
    if (runtime == nullptr || node_ == Node::Head) {
        return false;
    }
    const bool left = node_ == Node::LeftHand;
    std::uint32_t axis = 0;
    if (feature == FloatFeature::Trigger) {
        axis = left ? mask::AxisPrimaryIndexTrigger : mask::AxisSecondaryIndexTrigger;
    } else {
        axis = left ? mask::AxisPrimaryHandTrigger : mask::AxisSecondaryHandTrigger;
    }
    value = runtime->GetAxis1D(axis, ControllerOf(node_));
    return true;
}

bool InputDevice::TryGetFeatureValue(VectorFeature feature, Vector3& value) const {
    HeadsetRuntime* runtime = ValidRuntime();
    if (runtime == nullptr) {
        return false;
    }
    // Unlike buttons and axes, motion state is read for the head as well as the hands.
    const NodeState& n = runtime->node(node_);
    switch (feature) {
        case VectorFeature::DevicePosition:
            value = n.pose.position;
            break;
        case VectorFeature::DeviceVelocity:
            value = n.velocity;
            break;
        case VectorFeature::DeviceAcceleration:
            value = n.acceleration;
            break;
        case VectorFeature::DeviceAngularVelocity:
            value = n.angularVelocity;
            break;
        case VectorFeature::DeviceAngularAcceleration:
            value = n.angularAcceleration;
            break;
    }
    return true;
}

bool InputDevice::TryGetFeatureValue(RotationFeature, Quaternion& value) const {
    HeadsetRuntime* runtime = ValidRuntime();
    if (runtime == nullptr) {
        return false;
    }
    value = runtime->node(node_).pose.rotation;
    return true;
}

bool InputDevice::TryGetHapticCapabilities(HapticCapabilities& capabilities) const {
    if (ValidRuntime() == nullptr || node_ == Node::Head) {
        return false;
    }
    capabilities.supportsImpulse = true;
    capabilities.numChannels = 1;
    return true;
}

bool InputDevice::SendHapticImpulse(std::uint32_t channel, float amplitude, float duration) const {
    HeadsetRuntime* runtime = ValidRuntime();
    // Channel 0 is the only one accepted, in step with the single channel that
    // TryGetHapticCapabilities reports.
    if (runtime == nullptr || node_ == Node::Head || channel != 0) {
        return false;
    }
    // Amplitude is limited to 0 through 1, so 1.5 is sent as 1.0; duration is passed on unchanged.
    runtime->SendHapticImpulse(node_, std::clamp(amplitude, 0.0f, 1.0f), duration);
    return true;
}

}  // namespace engine::xr
