#pragma once

#include "platform/VRButton.h"

namespace Tarsel {

// Button input of the hand controllers.
class IVRController {
public:
    virtual ~IVRController() = default;
    // Held now.
    virtual bool Get(VRButton virtualMask, Controller controllerMask) = 0;
    // Released in this frame.
    virtual bool GetUp(VRButton virtualMask, Controller controllerMask) = 0;
    // Pressed in this frame.
    virtual bool GetDown(VRButton virtualMask, Controller controllerMask) = 0;
    virtual Controller GetActiveController() = 0;
};

}  // namespace Tarsel
