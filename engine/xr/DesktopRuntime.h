#pragma once

#include <array>

#include "engine/xr/HeadsetRuntime.h"
#include "engine/xr/Keyboard.h"

namespace engine::xr {

// The runtime of a desktop without a headset: the controller pair's buttons come from the
// development key map of the world's keyboard (an index or hand trigger key held is that axis
// at 1), and the right hand turns with the mouse while the right mouse button is held. No
// headset is present; the hands stay where the scene put them until the mouse turns one.
class DesktopRuntime : public HeadsetRuntime {
public:
    struct KeyBinding {
        KeyCode key;
        std::uint32_t virtualButton;
        std::uint32_t rawButton;
    };
    // The development key map.
    static const std::array<KeyBinding, 10>& KeyMap();

    // Degrees per screen unit of mouse movement.
    float mouseSpeed = 1.0f;

protected:
    void Sample(double time, bool frameStart) override;
};

}  // namespace engine::xr
