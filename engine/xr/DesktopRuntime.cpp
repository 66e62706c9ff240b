/*
 * Turns the keyboard snapshot into controller state at each frame start. Held keys set virtual and
 * raw button bits, the trigger bits then set the axes, and mouse movement turns the right hand's
 * pose, which the base class copies to the attached transform. Fixed steps leave this state alone.
 */
#include "engine/xr/DesktopRuntime.h"

namespace engine::xr {

const std::array<DesktopRuntime::KeyBinding, 10>& DesktopRuntime::KeyMap() {
    static const std::array<KeyBinding, 10> map{{
        {KeyCode::T, mask::One, mask::RawA},
        {KeyCode::Y, mask::Two, mask::RawB},
        {KeyCode::U, mask::Three, mask::RawX},
        {KeyCode::I, mask::Four, mask::RawY},
        {KeyCode::H, mask::PrimaryIndexTrigger, mask::RawLIndexTrigger},
        {KeyCode::K, mask::PrimaryHandTrigger, mask::RawLHandTrigger},
        {KeyCode::G, mask::SecondaryIndexTrigger, mask::RawRIndexTrigger},
        {KeyCode::J, mask::SecondaryHandTrigger, mask::RawRHandTrigger},
        {KeyCode::Escape, mask::Back, mask::RawBack},
        {KeyCode::Keypad0, mask::Start, mask::RawStart},
    }};
    return map;
}

void DesktopRuntime::Sample(double, bool frameStart) {
    if (!frameStart) {
        return;
    }
    const Keyboard& keys = CurrentKeyboard();
    InputState next;
    // next starts with nothing held, so a released key drops out; the sticks have no keys and are
    // carried over.
    next.primaryStick = input_.primaryStick;
    next.secondaryStick = input_.secondaryStick;
    for (const KeyBinding& b : KeyMap()) {
        if (keys.GetKey(static_cast<int>(b.key))) {
            next.buttons |= b.virtualButton;
            next.rawButtons |= b.rawButton;
        }
    }
    const auto axis = [&next](std::uint32_t button, std::size_t index) {
        next.axes[index] = (next.buttons & button) != 0 ? 1.0f : 0.0f;
    };
    // Must follow the key loop, since it reads next.buttons. The indices match AxisIndex in
    // HeadsetRuntime.cpp.
    axis(mask::PrimaryIndexTrigger, 0);
    axis(mask::SecondaryIndexTrigger, 1);
    axis(mask::PrimaryHandTrigger, 2);
    axis(mask::SecondaryHandTrigger, 3);
    input_ = next;

    NodeState& hand = nodes_[static_cast<int>(Node::RightHand)];
    const Vector2 d = keys.mouseDelta();
    if (keys.GetKey(static_cast<int>(KeyCode::Mouse1)) && (d.x != 0.0f || d.y != 0.0f)) {
        if (!hand.tracked) {
            // Start from where the scene holds the hand.
            if (Transform* anchor = this->anchor(Node::RightHand)) {
                hand.pose = {anchor->localPosition(), anchor->localRotation()};
            }
            // From here on ApplyPoses overwrites the anchor with this pose.
            hand.tracked = true;
        }
        const Vector3 e = hand.pose.rotation.eulerAngles();
        // At mouseSpeed 1 a delta of (3, 2) adds 3 degrees to the y angle and takes 2 from x.
        hand.pose.rotation = Quaternion::Euler(e.x - d.y * mouseSpeed, e.y + d.x * mouseSpeed, e.z);
    }
}

}  // namespace engine::xr
