#pragma once

#include <memory>

#include "platform/IVRController.h"

namespace Tarsel {

// The facade of every controller read, over the implementation installed at start-up. Before
// one is installed no button is ever down.
class VRController {
public:
    static void SetImpl(std::unique_ptr<IVRController> impl);
    static IVRController* impl();

    static bool Get(VRButton virtualMask, Controller controllerMask);
    static bool GetUp(VRButton virtualMask, Controller controllerMask);
    static bool GetDown(VRButton virtualMask, Controller controllerMask);
    static Controller GetActiveController();

    // Whether the controller is tracked in six degrees of freedom (true until the rig says).
    static bool Is6DOF();
    static void SetIs6DOF(bool is6DOF);
};

}  // namespace Tarsel
