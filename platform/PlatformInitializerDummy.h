#pragma once

#include "platform/IInitializer.h"

namespace Tarsel::Platform {

// Installs the development implementations of the platform services.
class PlatformInitializerDummy : public IInitializer {
public:
    void Initialize() override { InitializeDummy(); }
    static void InitializeDummy();
};

}  // namespace Tarsel::Platform
