/*
 * Answers button reads from the keyboard by turning a button into a key code and asking for that
 * key's held, released or pressed state. KeyCodeOf does the translation for both button enums, and
 * the controller argument plays no part in it. Rotation is the exception: it goes to the headset
 * runtime with the controller the caller named. Motion and the active controller are inherited
 * from the headset class.
 */
#include "platform/VRControllerDesktop.h"

#include "engine/xr/Keyboard.h"
#include "engine/xr/XR.h"

namespace Tarsel {

namespace {

std::uint32_t Bits(auto value) {
    return static_cast<std::uint32_t>(value);
}

}  // namespace

// Listed buttons are translated through ButtonEditor; for example Back has mask 0x200, or 512, but
// yields key code 27. A new keyboard binding needs both an enum entry and a case here.
int VRControllerDesktop::KeyCodeOf(VRButton button) {
    switch (button) {
        case VRButton::One:
            return static_cast<int>(ButtonEditor::One);
        case VRButton::Two:
            return static_cast<int>(ButtonEditor::Two);
        case VRButton::Three:
            return static_cast<int>(ButtonEditor::Three);
        case VRButton::Four:
            return static_cast<int>(ButtonEditor::Four);
        case VRButton::PrimaryIndexTrigger:
            return static_cast<int>(ButtonEditor::PrimaryIndexTrigger);
        case VRButton::PrimaryHandTrigger:
            return static_cast<int>(ButtonEditor::PrimaryHandTrigger);
        case VRButton::SecondaryIndexTrigger:
            return static_cast<int>(ButtonEditor::SecondaryIndexTrigger);
        case VRButton::SecondaryHandTrigger:
            return static_cast<int>(ButtonEditor::SecondaryHandTrigger);
        case VRButton::Back:
            return static_cast<int>(ButtonEditor::Back);
        case VRButton::Start:
            return static_cast<int>(ButtonEditor::Start);
        default:
            // An unlisted button passes its mask on as the key code, so DpadUp, 0x10, asks for key
            // 16.
            return static_cast<int>(Bits(button));
    }
}

// Uses its own table because the same physical button has different masks in the two enums: X is
// 0x100 here while Three is 0x4 there, yet both give 'u'.
int VRControllerDesktop::KeyCodeOf(RawButton button) {
    switch (button) {
        case RawButton::A:
            return static_cast<int>(RawButtonEditor::A);
        case RawButton::B:
            return static_cast<int>(RawButtonEditor::B);
        case RawButton::X:
            return static_cast<int>(RawButtonEditor::X);
        case RawButton::Y:
            return static_cast<int>(RawButtonEditor::Y);
        case RawButton::LIndexTrigger:
            return static_cast<int>(RawButtonEditor::LIndexTrigger);
        case RawButton::LHandTrigger:
            return static_cast<int>(RawButtonEditor::LHandTrigger);
        case RawButton::RIndexTrigger:
            return static_cast<int>(RawButtonEditor::RIndexTrigger);
        case RawButton::RHandTrigger:
            return static_cast<int>(RawButtonEditor::RHandTrigger);
        case RawButton::Back:
            return static_cast<int>(RawButtonEditor::Back);
        default:
            return static_cast<int>(Bits(button));
    }
}

bool VRControllerDesktop::Get(VRButton virtualMask, Controller) {
    // Any is refused before the lookup, since its mask 0xFFFFFFFF would turn into key code -1.
    return virtualMask != VRButton::Any &&
           engine::xr::CurrentKeyboard().GetKey(KeyCodeOf(virtualMask));
}

bool VRControllerDesktop::Get(RawButton rawMask, Controller) {
    return rawMask != RawButton::Any && engine::xr::CurrentKeyboard().GetKey(KeyCodeOf(rawMask));
}

bool VRControllerDesktop::GetUp(VRButton virtualMask, Controller) {
    return virtualMask != VRButton::Any &&
           engine::xr::CurrentKeyboard().GetKeyUp(KeyCodeOf(virtualMask));
}

bool VRControllerDesktop::GetDown(VRButton virtualMask, Controller) {
    return virtualMask != VRButton::Any &&
           engine::xr::CurrentKeyboard().GetKeyDown(KeyCodeOf(virtualMask));
}

engine::Quaternion VRControllerDesktop::GetLocalControllerRotation(Controller controllerType) {
    auto* runtime = engine::xr::Runtime();
    // Passes the named controller's bits on unchanged, so LTouch asks the runtime for controller
    // 1, where the base class would substitute the active one.
    return runtime != nullptr ? runtime->GetLocalControllerRotation(Bits(controllerType))
                              : engine::Quaternion::identity();
}

}  // namespace Tarsel
