#pragma once

#include <memory>

#include "platform/IVRSystem.h"

namespace Tarsel {

// The facade of the system queries over the implementation installed at start-up.
class VRSystem {
public:
    static void SetImpl(std::unique_ptr<IVRSystem> impl);
    static IVRSystem* impl();
    // Before the device layer starts: the run mode alone decides.
    static bool IsEditor();
};

}  // namespace Tarsel
