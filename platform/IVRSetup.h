#pragma once

namespace Tarsel {

// Builds the rig of one VR platform.
class IVRSetup {
public:
    virtual ~IVRSetup() = default;
    virtual void Initialize() = 0;
};

}  // namespace Tarsel
