#pragma once

#include <cstdint>

#include "platform/VRControllerOculus.h"

namespace Tarsel {

// The controllers of the development editor: buttons are keyboard keys (the keyboard table
// below), motion and the active controller come from the world's headset runtime as on the
// headset, axes and sticks read nothing.
class VRControllerDesktop : public VRControllerOculus {
public:
    // The members of VRButton and RawButton that name a key carry its key code; every other
    // member keeps its mask value as its key code.
    enum class ButtonEditor : std::uint32_t {
        One = 't',
        Two = 'y',
        Three = 'u',
        Four = 'i',
        PrimaryIndexTrigger = 'h',
        PrimaryHandTrigger = 'k',
        SecondaryIndexTrigger = 'g',
        SecondaryHandTrigger = 'j',
        Back = 27,
        Start = 256,
    };
    enum class RawButtonEditor : std::uint32_t {
        A = 't',
        B = 'y',
        X = 'u',
        Y = 'i',
        LIndexTrigger = 'h',
        LHandTrigger = 'k',
        RIndexTrigger = 'g',
        RHandTrigger = 'j',
        Back = 27,
    };
    // The key asked of the keyboard for a button, found by the button's member name.
    static int KeyCodeOf(VRButton button);
    static int KeyCodeOf(RawButton button);

    void SetControllerVibration(float, float, Controller) override {}
    bool Get(VRButton virtualMask, Controller controllerMask) override;
    bool Get(RawButton rawMask, Controller controllerMask) override;
    float Get(Axis1D, Controller) override { return 0.0f; }
    bool GetUp(VRButton virtualMask, Controller controllerMask) override;
    bool GetDown(VRButton virtualMask, Controller controllerMask) override;
    // The rotation of the given controller.
    engine::Quaternion GetLocalControllerRotation(Controller controllerType) override;
    float GetPrimaryIndexTriggerValue() override { return 0.0f; }
    float GetSecondaryIndexTriggerValue() override { return 0.0f; }
    engine::Vector2 GetPrimaryStickValues() override { return {}; }
    engine::Vector2 GetSecondaryStickValues() override { return {}; }
};

}  // namespace Tarsel
