#include "platform/VRInitializerOculus.h"

#include <memory>

#include "engine/core/ClassRegistry.h"
#include "platform/VRController.h"
#include "platform/VRControllerDesktop.h"
#include "platform/VRControllerOculus.h"
#include "platform/VRSystem.h"
#include "platform/VRSystemOculus.h"

namespace Tarsel {

ENGINE_REGISTER_CLASS(VRInitializerOculus, "Tarsel.VRInitializerOculus", Tarsel::IInitializer);

// The controller reads the headset runtime on a device and the keyboard in the development
// editor.
void VRInitializerOculus::Initialize() {
    VRSystem::SetImpl(std::make_unique<VRSystemOculus>());
    if (VRSystem::IsEditor()) {
        VRController::SetImpl(std::make_unique<VRControllerDesktop>());
    } else {
        VRController::SetImpl(std::make_unique<VRControllerOculus>());
    }
}

}  // namespace Tarsel
