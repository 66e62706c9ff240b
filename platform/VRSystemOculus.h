#pragma once

#include "platform/IVRSystem.h"

namespace Tarsel {

// The headset's system queries. This build runs without a headset runtime, so no headset is
// ever present: the development editor answers IsEditor with true.
class VRSystemOculus : public IVRSystem {
public:
    bool IsEditor() override;
    static bool HeadsetPresent() { return false; }
};

}  // namespace Tarsel
