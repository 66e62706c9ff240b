#pragma once

namespace Tarsel {

// What the device layer knows of the system it runs on.
class IVRSystem {
public:
    virtual ~IVRSystem() = default;
    // True in the development editor without a headset.
    virtual bool IsEditor() = 0;
};

}  // namespace Tarsel
