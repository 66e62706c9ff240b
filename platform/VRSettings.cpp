/*
 * Forwards VR settings calls to whichever implementation is installed, and holds the Oculus one,
 * which adjusts the render scale.
 */
#include "platform/VRSettings.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/render/GraphicsSettings.h"
#include "platform/RenderPipeline.h"

namespace Tarsel {

namespace {
engine::WorldLocal<std::unique_ptr<IVRSettings>> installed;
constexpr float kScalePerStep = 0.25f;
}  // namespace

// Replacing the implementation destroys the previous one, so a pointer taken earlier from impl()
// must not be kept across this call.
void VRSettings::SetImpl(std::unique_ptr<IVRSettings> impl) {
    *installed = std::move(impl);
}

IVRSettings* VRSettings::impl() {
    return installed->get();
}

// Does nothing until an implementation is installed, so the slider value is not remembered for
// later.
void VRSettings::UpdateEyeResolutionScale(float sliderValue) {
    if (IVRSettings* settings = impl()) {
        settings->UpdateEyeResolutionScale(sliderValue);
    }
}

void VRSettingsOculus::UpdateEyeResolutionScale(float sliderValue) {
    if (engine::RenderPipelineAsset* asset = RenderPipelineUtils::GetURPAsset()) {
        // Slider 0 gives a scale of 1.0, 2 gives 1.5 and -2 gives 0.5. The value is not clamped.
        asset->renderScale = 1.0f + kScalePerStep * sliderValue;
    }
}

}  // namespace Tarsel
