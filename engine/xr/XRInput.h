#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/xr/HeadsetRuntime.h"

namespace engine::xr {

// Named features of the generic XR input layer.
enum class BoolFeature {
    PrimaryButton,
    SecondaryButton,
    TriggerButton,
    GripButton,
    Primary2DAxisClick,
    MenuButton
};
enum class FloatFeature { Trigger, Grip };
enum class VectorFeature {
    DevicePosition,
    DeviceVelocity,
    DeviceAcceleration,
    DeviceAngularVelocity,
    DeviceAngularAcceleration
};
enum class RotationFeature { DeviceRotation };

struct HapticCapabilities {
    bool supportsImpulse = false;
    std::uint32_t numChannels = 0;
};

// A device of the generic layer, found by its node. It reads the world's runtime at every
// query; it is valid while that runtime has the node's controller connected (the head: while a
// headset is present). An invalid device answers every query with false.
class InputDevice {
public:
    InputDevice() = default;
    explicit InputDevice(Node node) : node_(node), bound_(true) {}

    bool isValid() const;
    Node node() const { return node_; }

    bool TryGetFeatureValue(BoolFeature feature, bool& value) const;
    bool TryGetFeatureValue(FloatFeature feature, float& value) const;
    bool TryGetFeatureValue(VectorFeature feature, Vector3& value) const;
    bool TryGetFeatureValue(RotationFeature feature, Quaternion& value) const;
    bool TryGetHapticCapabilities(HapticCapabilities& capabilities) const;
    bool SendHapticImpulse(std::uint32_t channel, float amplitude, float duration) const;

private:
    HeadsetRuntime* ValidRuntime() const;

    Node node_ = Node::Head;
    bool bound_ = false;
};

// The generic XR input layer of one world, fed by the world's headset runtime.
class XRInput {
public:
    InputDevice GetDeviceAtNode(Node node) const { return InputDevice(node); }
};

}  // namespace engine::xr
