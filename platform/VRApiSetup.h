#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/IVRSetup.h"
#include "platform/VRInputModule.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

// The rig of one VR platform: camera rig, controller object and play-area boundary, created from
// their templates when the device layer starts; the menu canvases then answer to the laser.
class VRApiSetup : public engine::Component, public IVRSetup {
public:
    // The interface layer: canvases on it are pointed at with the laser.
    static constexpr int kUILayer = 5;

    engine::Ref<engine::SceneObject> VRCameraRigTemplate;
    engine::Ref<engine::SceneObject> VRControllerTemplate;
    engine::Ref<engine::SceneObject> VRBoundaryTemplate;

    // Handed over by VRApi before Initialize.
    engine::Ref<engine::SceneObject> cameraDummy;
    engine::Ref<engine::Transform> userHud;
    engine::Ref<VRInputModule> inputModule;
    engine::Ref<engine::Transform> vrCameraRigParent;
    engine::Ref<engine::Transform> vrControllerParent;

    // What the build made, for the rest of the run.
    engine::Ref<engine::SceneObject> cameraRig;
    engine::Ref<engine::SceneObject> controller;
    engine::Ref<engine::SceneObject> boundary;

    void Initialize() override;

    // Every standard canvas raycaster in memory on the interface layer: its canvas sees through
    // `camera`, and its object gets a laser raycaster (once) with the same blocking mask.
    static void CreateRaycasters(engine::Camera* camera);
    // On the headset the laser raycasters replace the standard ones; the development editor
    // keeps the standard ones so that the mouse still works.
    static void ActivateRaycasters();
};

}  // namespace Tarsel
