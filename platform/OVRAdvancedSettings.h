#pragma once

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "engine/xr/HeadsetRuntime.h"

namespace Tarsel {

// The headset's performance settings, applied when the app starts: CPU and GPU levels, the
// display's refresh rate (and the frame rate that follows it), foveation and a recentre.
class OVRAdvancedSettings : public SingletonComponent<OVRAdvancedSettings> {
public:
    enum class FrequencyMode { Low = 0, High = 1 };

    int cpuLevel = 2;
    int gpuLevel = 2;
    FrequencyMode displayFrequency = FrequencyMode::High;
    engine::xr::FoveationLevel fixedFoveatedRenderingLevel = engine::xr::FoveationLevel::Off;
    bool recenterAtStart = false;

    void Start() override;
};

// Puts a 6-DOF controller's object at its parent's origin when it starts.
class QuestInitializer : public engine::Component {
public:
    void Start() override;
};

// The three templates of a platform's rig, kept together.
class VRObjects : public engine::Component {
public:
    engine::Ref<engine::SceneObject> VRCameraRigTemplate;
    engine::Ref<engine::SceneObject> VRControllerTemplate;
    engine::Ref<engine::SceneObject> VRBoundaryTemplate;
};

}  // namespace Tarsel
