#pragma once

#include "core/SingletonComponent.h"
#include "platform/PlatformType.h"

namespace Tarsel::Platform {

// Installs the platform services (user, presence) chosen by `platformType` through the
// initializer class "Tarsel.Platform.PlatformInitializer" + the type's name.
class PlatformAPI : public SingletonComponent<PlatformAPI> {
public:
    PlatformType platformType = PlatformType::Dummy;
    bool initializeAtStart = false;

    PlatformType CurrentPlatform() const { return platformType; }

    void Start() override;

    // Throws engine::ClassNotFoundError for a type without an initializer and std::bad_cast for
    // a class that is not an IInitializer: start-up cannot go on.
    static void Initialize();
};

}  // namespace Tarsel::Platform
