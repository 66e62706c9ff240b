#pragma once

#include "platform/IVRController.h"

namespace Tarsel {

// A controller that never presses anything (a headless run without input).
class VRControllerDummy : public IVRController {
public:
    bool Get(VRButton, Controller) override { return false; }
    bool GetUp(VRButton, Controller) override { return false; }
    bool GetDown(VRButton, Controller) override { return false; }
    Controller GetActiveController() override { return Controller::None; }
};

}  // namespace Tarsel
