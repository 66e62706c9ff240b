#pragma once

#include "platform/IVRSystem.h"

namespace Tarsel {

// The headset's system queries. In the development editor IsEditor is true unless the world's
// headset runtime has a headset present (a scripted one plays a headset).
class VRSystemOculus : public IVRSystem {
public:
    bool IsEditor() override;
    static bool HeadsetPresent();
};

}  // namespace Tarsel
