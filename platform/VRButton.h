#pragma once

#include <cstdint>

namespace Tarsel {

// Controller buttons as bit masks with the headset runtime's values; a combined mask asks for
// any of its bits.
enum class VRButton : std::uint32_t {
    None = 0,
    One = 0x1,
    Two = 0x2,
    Three = 0x4,
    Four = 0x8,
    DpadUp = 0x10,
    DpadDown = 0x20,
    DpadLeft = 0x40,
    DpadRight = 0x80,
    Start = 0x100,
    Back = 0x200,
    PrimaryTouchpad = 0x400,
    SecondaryTouchpad = 0x800,
    PrimaryShoulder = 0x1000,
    PrimaryIndexTrigger = 0x2000,
    PrimaryHandTrigger = 0x4000,
    PrimaryThumbstick = 0x8000,
    PrimaryThumbstickUp = 0x10000,
    PrimaryThumbstickDown = 0x20000,
    PrimaryThumbstickLeft = 0x40000,
    PrimaryThumbstickRight = 0x80000,
    SecondaryShoulder = 0x100000,
    SecondaryIndexTrigger = 0x200000,
    SecondaryHandTrigger = 0x400000,
    SecondaryThumbstick = 0x800000,
    SecondaryThumbstickUp = 0x1000000,
    SecondaryThumbstickDown = 0x2000000,
    SecondaryThumbstickLeft = 0x4000000,
    SecondaryThumbstickRight = 0x8000000,
    Up = 0x10000000,
    Down = 0x20000000,
    Left = 0x40000000,
    Right = 0x80000000,
    Any = 0xFFFFFFFF,
};

// Physical buttons as bit masks with the headset runtime's values.
enum class RawButton : std::uint32_t {
    None = 0,
    A = 0x1,
    B = 0x2,
    RThumbstick = 0x4,
    RShoulder = 0x8,
    LThumbstickUp = 0x10,
    LThumbstickDown = 0x20,
    LThumbstickLeft = 0x40,
    LThumbstickRight = 0x80,
    X = 0x100,
    Y = 0x200,
    LThumbstick = 0x400,
    LShoulder = 0x800,
    RThumbstickUp = 0x1000,
    RThumbstickDown = 0x2000,
    RThumbstickLeft = 0x4000,
    RThumbstickRight = 0x8000,
    DpadUp = 0x10000,
    DpadDown = 0x20000,
    DpadLeft = 0x40000,
    DpadRight = 0x80000,
    Start = 0x100000,
    Back = 0x200000,
    RIndexTrigger = 0x4000000,
    RHandTrigger = 0x8000000,
    LIndexTrigger = 0x10000000,
    LHandTrigger = 0x20000000,
    LTouchpad = 0x40000000,
    RTouchpad = 0x80000000,
    Any = 0xFFFFFFFF,
};

// Analogue axes as bit masks.
enum class Axis1D : std::uint32_t {
    None = 0,
    PrimaryIndexTrigger = 0x1,
    SecondaryIndexTrigger = 0x2,
    PrimaryHandTrigger = 0x4,
    SecondaryHandTrigger = 0x8,
    Any = 0xFFFFFFFF,
};

// Masks of controllers; Active is the one the runtime considers active.
enum class Controller : std::uint32_t {
    None = 0,
    LTouch = 1,
    RTouch = 2,
    Touch = 3,
    Remote = 4,
    Gamepad = 16,
    LHand = 32,
    RHand = 64,
    Hands = 96,
    Active = 0x80000000,
    All = 0xFFFFFFFF,
};

}  // namespace Tarsel
