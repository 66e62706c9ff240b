#include "platform/VRInitializerOculus.h"

#include <memory>

#include "platform/VRBoundary.h"
#include "platform/VRController.h"
#include "platform/VRControllerDesktop.h"
#include "platform/VRControllerOculus.h"
#include "platform/VREvents.h"
#include "platform/VREventsDesktop.h"
#include "platform/VREventsOculus.h"
#include "platform/VRSettings.h"
#include "platform/VRSystem.h"
#include "platform/VRSystemOculus.h"

namespace Tarsel {

// The controller and the events read the headset runtime on a device, and the keyboard and the
// application in the development editor; the system, boundary and settings are the headset's
// in both.
void VRInitializerOculus::Initialize() {
    VRSystem::SetImpl(std::make_unique<VRSystemOculus>());
    VRBoundary::SetImpl(std::make_unique<VRBoundaryOculus>());
    VRSettings::SetImpl(std::make_unique<VRSettingsOculus>());
    if (VRSystem::IsEditor()) {
        VRController::SetImpl(std::make_unique<VRControllerDesktop>());
        VREvents::SetImpl(std::make_unique<VREventsDesktop>());
    } else {
        VRController::SetImpl(std::make_unique<VRControllerOculus>());
        VREvents::SetImpl(std::make_unique<VREventsOculus>());
    }
}

}  // namespace Tarsel
