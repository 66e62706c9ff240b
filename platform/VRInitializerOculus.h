#pragma once

#include "platform/IInitializer.h"

namespace Tarsel {

// Installs the headset's device implementations.
class VRInitializerOculus : public IInitializer {
public:
    void Initialize() override;
};

}  // namespace Tarsel
