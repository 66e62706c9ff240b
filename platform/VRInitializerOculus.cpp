#include "platform/VRInitializerOculus.h"

#include <memory>

#include "engine/core/ClassRegistry.h"
#include "platform/VRSystem.h"
#include "platform/VRSystemOculus.h"

namespace Tarsel {

ENGINE_REGISTER_CLASS(VRInitializerOculus, "Tarsel.VRInitializerOculus", Tarsel::IInitializer);

// The controller and event implementations of the headset and of the keyboard come with the
// headset runtime; until then the controller facade reads no button.
void VRInitializerOculus::Initialize() {
    VRSystem::SetImpl(std::make_unique<VRSystemOculus>());
}

}  // namespace Tarsel
