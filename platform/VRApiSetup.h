#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/IVRSetup.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

// The rig of one VR platform: camera rig, controller object and play-area boundary, created from
// their templates when the device layer starts.
class VRApiSetup : public engine::Component, public IVRSetup {
public:
    engine::Ref<engine::SceneObject> VRCameraRigTemplate;
    engine::Ref<engine::SceneObject> VRControllerTemplate;
    engine::Ref<engine::SceneObject> VRBoundaryTemplate;

    // Handed over by VRApi before Initialize.
    engine::Ref<engine::SceneObject> cameraDummy;
    engine::Ref<engine::Transform> userHud;
    engine::Ref<engine::Transform> vrCameraRigParent;
    engine::Ref<engine::Transform> vrControllerParent;

    // What the build made, for the rest of the run.
    engine::Ref<engine::SceneObject> cameraRig;
    engine::Ref<engine::SceneObject> controller;
    engine::Ref<engine::SceneObject> boundary;

    void Initialize() override;
};

}  // namespace Tarsel
