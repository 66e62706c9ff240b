/*
 * Holds the input and pose state that Sample fills and the queries read. BeginFrame keeps the
 * previous input, samples, and then moves the attached transforms; BeginFixedStep does the same
 * without touching the previous input. Button edges come from comparing the two input states.
 * Vibration, impulses and the display rate are only stored here to be read back, while focus and
 * recentre events go out to callbacks.
 */
#include "engine/xr/HeadsetRuntime.h"

#include <algorithm>
#include <utility>

namespace engine::xr {

namespace {

int AxisIndex(std::uint32_t bit) {
    switch (bit) {
        case mask::AxisPrimaryIndexTrigger:
            return 0;
        case mask::AxisSecondaryIndexTrigger:
            return 1;
        case mask::AxisPrimaryHandTrigger:
            return 2;
        default:
            return 3;
    }
}

void RunAll(const std::vector<std::function<void()>>& callbacks) {
    // A callback may add another: run a copy of those present when the event fired.
    const std::vector<std::function<void()>> now = callbacks;
    for (const auto& callback : now) {
        callback();
    }
}

}  // namespace

void HeadsetRuntime::BeginFrame(double time) {
    // Must come before Sample overwrites input_, or GetDown and GetUp would compare a frame with
    // itself.
    previousInput_ = input_;
    Sample(time, true);
    ApplyPoses();
}

void HeadsetRuntime::BeginFixedStep(double fixedTime) {
    // previousInput_ stays as it was, so a press found at the frame start is still reported by
    // GetDown in the frame's fixed steps, provided Sample leaves the buttons alone.
    Sample(fixedTime, false);
    ApplyPoses();
}

void HeadsetRuntime::ApplyPoses() {
    for (int i = 0; i < kNodeCount; ++i) {
        Transform* t = anchors_[i].get();
        // Untracked nodes are skipped, since their default pose would pull the transform to the
        // origin.
        if (t != nullptr && nodes_[i].tracked) {
            t->SetLocalPosition(nodes_[i].pose.position);
            t->SetLocalRotation(nodes_[i].pose.rotation);
        }
    }
}

// The controller mask only has to be nonzero; it does not narrow the buttons to one hand. With
// several bits in virtualMask, one held button is enough.
bool HeadsetRuntime::Get(std::uint32_t virtualMask, std::uint32_t controllerMask) const {
    return controllerMask != 0 && (input_.buttons & virtualMask) != 0;
}

bool HeadsetRuntime::GetDown(std::uint32_t virtualMask, std::uint32_t controllerMask) const {
    // Held now and not in the previous frame: with buttons 0b011 now and 0b001 before, only 0b010
    // counts as down.
    return controllerMask != 0 && (input_.buttons & ~previousInput_.buttons & virtualMask) != 0;
}

bool HeadsetRuntime::GetUp(std::uint32_t virtualMask, std::uint32_t controllerMask) const {
    // The reverse: 0b001 now and 0b011 before gives 0b010 as released.
    return controllerMask != 0 && (~input_.buttons & previousInput_.buttons & virtualMask) != 0;
}

bool HeadsetRuntime::GetRaw(std::uint32_t rawMask, std::uint32_t controllerMask) const {
    return controllerMask != 0 && (input_.rawButtons & rawMask) != 0;
}

bool HeadsetRuntime::GetRawDown(std::uint32_t rawMask, std::uint32_t controllerMask) const {
    return controllerMask != 0 && (input_.rawButtons & ~previousInput_.rawButtons & rawMask) != 0;
}

bool HeadsetRuntime::GetRawUp(std::uint32_t rawMask, std::uint32_t controllerMask) const {
    return controllerMask != 0 && (~input_.rawButtons & previousInput_.rawButtons & rawMask) != 0;
}

float HeadsetRuntime::GetAxis1D(std::uint32_t axisMask, std::uint32_t controllerMask) const {
    if (controllerMask == 0) {
        return 0.0f;
    }
    float value = 0.0f;
    // Visits the bits up to the last axis bit and keeps the maximum: index triggers at 0.2 and
    // 0.7, both in the mask, give 0.7.
    for (std::uint32_t bit = 1; bit <= mask::AxisSecondaryHandTrigger; bit <<= 1) {
        if ((axisMask & bit) != 0) {
            value = std::max(value, input_.axes[static_cast<std::size_t>(AxisIndex(bit))]);
        }
    }
    return value;
}

// Needs exactly one hand once Active is resolved: both hand bits together match neither case and
// give null, which the getters turn into zero or identity.
const NodeState* HeadsetRuntime::ControllerNode(std::uint32_t controller) const {
    if (controller == mask::Active) {
        controller = activeController_;
    }
    if (controller == mask::LTouch) {
        return &nodes_[static_cast<int>(Node::LeftHand)];
    }
    if (controller == mask::RTouch) {
        return &nodes_[static_cast<int>(Node::RightHand)];
    }
    return nullptr;
}

Vector3 HeadsetRuntime::GetLocalControllerPosition(std::uint32_t controller) const {
    const NodeState* n = ControllerNode(controller);
    return n != nullptr ? n->pose.position : Vector3{};
}

Quaternion HeadsetRuntime::GetLocalControllerRotation(std::uint32_t controller) const {
    const NodeState* n = ControllerNode(controller);
    return n != nullptr ? n->pose.rotation : Quaternion::identity();
}

Vector3 HeadsetRuntime::GetLocalControllerVelocity(std::uint32_t controller) const {
    const NodeState* n = ControllerNode(controller);
    return n != nullptr ? n->velocity : Vector3{};
}

Vector3 HeadsetRuntime::GetLocalControllerAcceleration(std::uint32_t controller) const {
    const NodeState* n = ControllerNode(controller);
    return n != nullptr ? n->acceleration : Vector3{};
}

Vector3 HeadsetRuntime::GetLocalControllerAngularVelocity(std::uint32_t controller) const {
    const NodeState* n = ControllerNode(controller);
    return n != nullptr ? n->angularVelocity : Vector3{};
}

Vector3 HeadsetRuntime::GetLocalControllerAngularAcceleration(std::uint32_t controller) const {
    const NodeState* n = ControllerNode(controller);
    return n != nullptr ? n->angularAcceleration : Vector3{};
}

bool HeadsetRuntime::IsControllerConnected(std::uint32_t controller) const {
    if (controller == mask::Active) {
        controller = activeController_;
    }
    // One shared bit is enough, so a mask of both hands is connected when either is.
    return (connected_ & controller) != 0;
}

void HeadsetRuntime::SetControllerVibration(float frequency, float amplitude,
                                            std::uint32_t controllerMask) {
    if (controllerMask == mask::Active) {
        controllerMask = activeController_;
    }
    // Only the amplitude is clamped: 1.5 is stored as 1, and the frequency as given.
    const Vibration v{frequency, std::clamp(amplitude, 0.0f, 1.0f)};
    if ((controllerMask & mask::LTouch) != 0) {
        vibration_[static_cast<int>(Node::LeftHand)] = v;
    }
    if ((controllerMask & mask::RTouch) != 0) {
        vibration_[static_cast<int>(Node::RightHand)] = v;
    }
}

// Kept apart from vibration_ and unclamped.
void HeadsetRuntime::SendHapticImpulse(Node hand, float amplitude, float duration) {
    Impulse& impulse = impulses_[static_cast<int>(hand)];
    impulse.amplitude = amplitude;
    impulse.duration = duration;
}

bool HeadsetRuntime::SetDisplayFrequency(float hz) {
    if (hz != 60.0f && hz != 72.0f) {
        return false;
    }
    displayFrequency_ = hz;
    return true;
}

void HeadsetRuntime::AddOnInputFocusAcquired(std::function<void()> callback) {
    onFocusAcquired_.push_back(std::move(callback));
}

void HeadsetRuntime::AddOnInputFocusLost(std::function<void()> callback) {
    onFocusLost_.push_back(std::move(callback));
}

void HeadsetRuntime::AddOnRecentered(std::function<void()> callback) {
    onRecentered_.push_back(std::move(callback));
}

void HeadsetRuntime::SetInputFocus(bool focus) {
    // Repeating the current state runs no callbacks; as focus starts true, a first
    // SetInputFocus(true) does nothing.
    if (focus == inputFocus_) {
        return;
    }
    // Set before the callbacks run, so that hasInputFocus() already gives them the new state.
    inputFocus_ = focus;
    RunAll(focus ? onFocusAcquired_ : onFocusLost_);
}

// Only tells the callbacks; no pose or tracking space is changed here.
void HeadsetRuntime::Recenter() {
    RunAll(onRecentered_);
}

Pose HeadsetRuntime::TrackingOriginPose() const {
    if (trackingSpace_) {
        return {trackingSpace_->position(), trackingSpace_->rotation()};
    }
    return {};
}

}  // namespace engine::xr
