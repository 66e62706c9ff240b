/*
 * Builds the initializer's class name from the scene's platform setting, creates it by reflection
 * and runs it.
 */
#include "platform/PlatformAPI.h"

#include <stdexcept>

#include "core/Reflection.h"
#include "platform/IInitializer.h"

namespace Tarsel::Platform {

void PlatformAPI::Start() {
    if (initializeAtStart) {
        Initialize();
    }
}

void PlatformAPI::Initialize() {
    PlatformAPI* api = instance();
    if (api == nullptr) {
        throw std::logic_error("PlatformAPI: no platform settings in the scene");
    }
    // Oculus gives "Tarsel.Platform.PlatformInitializerOculus"; RegisterPlatformClasses must have
    // registered that exact name before this runs.
    const std::string className =
        "Tarsel.Platform.PlatformInitializer" + engine::EnumName(api->platformType);
    std::unique_ptr<IInitializer> initializer = Reflection::Instantiate<IInitializer>(className);
    initializer->Initialize();
}

}  // namespace Tarsel::Platform
