#pragma once

#include <memory>

#include "platform/IVRSettings.h"

namespace Tarsel {

// The facade of the device settings over the implementation installed at start-up.
class VRSettings {
public:
    static void SetImpl(std::unique_ptr<IVRSettings> impl);
    static IVRSettings* impl();
    static void UpdateEyeResolutionScale(float sliderValue);
};

// The headset's settings: the eye buffers of the universal pipeline scale with the slider
// (1 + 0.25 per step); another pipeline keeps its own.
class VRSettingsOculus : public IVRSettings {
public:
    void UpdateEyeResolutionScale(float sliderValue) override;
};

}  // namespace Tarsel
