/*
 * Starts the device layer for the configured platform, then hands the scene references to that
 * platform's set-up object and runs it. The initializer runs first, so it has already taken effect
 * if the set-up lookup then throws.
 */
#include "platform/VRApi.h"

#include <stdexcept>

#include "core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "platform/IInitializer.h"
#include "platform/VRApiSetup.h"
#include "platform/VRInputModule.h"

namespace Tarsel {

void VRApi::Initialize() {
    VRApi* api = instance();
    if (api == nullptr) {
        throw std::logic_error("VRApi: no VR settings in the scene");
    }
    const std::string platform = engine::EnumName(api->platformType);
    // The class is found by name: Oculus gives "Tarsel.VRInitializerOculus".
    Reflection::Instantiate<IInitializer>("Tarsel.VRInitializer" + platform)->Initialize();

    const auto index = static_cast<std::size_t>(api->platformType);
    VRApiSetup* setup = index < api->apiSetups.size() && api->apiSetups[index]
                            ? api->apiSetups[index]->GetComponent<VRApiSetup>()
                            : nullptr;
    if (setup == nullptr) {
        throw std::out_of_range("VRApi: no rig set-up for the platform " + platform);
    }
    // These references have to be copied before setup->Initialize(), which reads them to place the
    // rig and controller.
    setup->cameraDummy = api->cameraDummy;
    setup->userHud = api->userHud;
    setup->inputModule = api->inputModule;
    setup->vrCameraRigParent = api->vrCameraRigParent;
    setup->vrControllerParent = api->vrControllerParent;
    setup->Initialize();
}

bool VRApi::UsesHDAssets() {
    VRApi* api = instance();
    return api != nullptr && api->usesHDAssets;
}

}  // namespace Tarsel
