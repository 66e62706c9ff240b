/*
 * Applies the configured performance settings to the headset runtime once at start, and separately
 * resets the local position of an object used with a 6-DOF controller.
 */
#include "platform/OVRAdvancedSettings.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/xr/XR.h"
#include "platform/VRController.h"

namespace Tarsel {

namespace {

constexpr float kLowHz = 60.0f;
constexpr float kHighHz = 72.0f;

}  // namespace

void OVRAdvancedSettings::Start() {
    engine::xr::HeadsetRuntime* runtime = engine::xr::Runtime();
    if (runtime == nullptr) {
        return;  // no headset display to set up
    }
    runtime->cpuLevel = cpuLevel;
    runtime->gpuLevel = gpuLevel;
    runtime->SetDisplayFrequency(displayFrequency == FrequencyMode::Low ? kLowHz : kHighHz);
    // Read back from the runtime after the request, so the frame rate follows the frequency it
    // reports.
    engine::Application::state().targetFrameRate = static_cast<int>(runtime->displayFrequency());
    // In the editor the runtime's foveation is left untouched.
    if (!engine::Application::isEditor()) {
        runtime->foveation = fixedFoveatedRenderingLevel;
    }
    if (recenterAtStart) {
        runtime->Recenter();
    }
}

void QuestInitializer::Start() {
    // Other controllers keep the position set in the scene.
    if (VRController::Is6DOF()) {
        transform().SetLocalPosition(engine::Vector3(0, 0, 0));
    }
}

}  // namespace Tarsel
