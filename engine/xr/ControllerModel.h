#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/xr/XRMasks.h"

namespace engine::xr {

// The runtime's controller model on a controller object: which hand's controller it shows, and
// whether that controller is connected.
class ControllerModel : public Component {
public:
    // mask::LTouch or mask::RTouch.
    std::uint32_t controller = mask::RTouch;

    bool IsConnected() const;
    // Shows the left-hand or the right-hand controller.
    void SwitchHand(bool left) { controller = left ? mask::LTouch : mask::RTouch; }
};

}  // namespace engine::xr
