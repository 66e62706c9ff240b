#pragma once

#include "platform/IInitializer.h"

namespace Tarsel::Platform {

// Installs the headset's platform services; in development (the editor, or no headset
// platform in this world) the development ones instead.
class PlatformInitializerOculus : public IInitializer {
public:
    void Initialize() override;
    static bool InDevelopment();
};

}  // namespace Tarsel::Platform
