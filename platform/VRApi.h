#pragma once

#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "platform/VRInputModule.h"
#include "platform/VRPlatform.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

// Starts the VR device layer: the device implementations chosen by `platformType` (through the
// initializer class "Tarsel.VRInitializer" + the platform's name), then the platform's rig.
class VRApi : public SingletonComponent<VRApi> {
public:
    VRPlatform platformType = VRPlatform::Oculus;
    // One set-up object (carrying a VRApiSetup) per platform, indexed by the platform's value.
    std::vector<engine::Ref<engine::SceneObject>> apiSetups;
    bool usesHDAssets = false;
    engine::Ref<engine::SceneObject> cameraDummy;
    engine::Ref<engine::Transform> userHud;
    engine::Ref<VRInputModule> inputModule;
    engine::Ref<engine::Transform> vrCameraRigParent;
    engine::Ref<engine::Transform> vrControllerParent;

    // Throws like PlatformAPI::Initialize for a platform without an initializer, and
    // std::out_of_range when `apiSetups` has no set-up for the platform.
    static void Initialize();
    // Whether the high-definition variants of downloadable scenes are used.
    static bool UsesHDAssets();
};

}  // namespace Tarsel
