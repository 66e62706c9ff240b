#pragma once

namespace Tarsel {

// The device settings the graphic settings menu changes.
class IVRSettings {
public:
    virtual ~IVRSettings() = default;
    virtual void UpdateEyeResolutionScale(float sliderValue) = 0;
};

}  // namespace Tarsel
