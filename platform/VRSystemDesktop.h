#pragma once

#include "platform/IVRSystem.h"

namespace Tarsel {

// The development editor's system queries: the editor is the editor, headset or not. No
// initializer installs it.
class VRSystemDesktop : public IVRSystem {
public:
    bool IsEditor() override;
};

}  // namespace Tarsel
