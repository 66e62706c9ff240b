/*
 * Binds initializer classes to the text names by which they are later created, so it must run
 * before PlatformAPI::Initialize.
 */
#include "platform/PlatformClasses.h"

#include "engine/core/ClassRegistry.h"
#include "platform/IInitializer.h"
#include "platform/PlatformInitializerDummy.h"
#include "platform/PlatformInitializerOculus.h"
#include "platform/VRInitializerOculus.h"

namespace Tarsel::Platform {

void RegisterPlatformClasses() {
    using engine::ClassRegistry;
    ClassRegistry::Register<PlatformInitializerDummy, IInitializer>(
        "Tarsel.Platform.PlatformInitializerDummy");
    ClassRegistry::Register<PlatformInitializerOculus, IInitializer>(
        "Tarsel.Platform.PlatformInitializerOculus");
    // This name lacks the "Tarsel.Platform.PlatformInitializer" prefix, so PlatformAPI never
    // builds it.
    ClassRegistry::Register<VRInitializerOculus, IInitializer>("Tarsel.VRInitializerOculus");
}

}  // namespace Tarsel::Platform
