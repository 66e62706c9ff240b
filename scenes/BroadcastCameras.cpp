#include "scenes/BroadcastCameras.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "presentation/CameraDrone.h"
#include "presentation/CameraDynamic.h"
#include "presentation/CameraDynamicTexture.h"
#include "presentation/CameraFlexible.h"
#include "presentation/CameraManager.h"
#include "presentation/CameraSM.h"
#include "scenes/CourseLayers.h"

namespace Tarsel::Scenes {

namespace {

std::shared_ptr<engine::Texture> BroadcastPicture(const char* name, int width, int height) {
    return std::make_shared<engine::Texture>(
        name, width, height,
        std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 0));
}

}  // namespace

BroadcastCameras BuildBroadcastCameras(engine::SceneObject& cameraObject, CameraManager& manager) {
    BroadcastCameras built;
    built.manager = &manager;
    const int terrain = 1 << CourseLayers::kTerrain;
    const int course = 1 << CourseLayers::kSurface;
    manager.usesFlexible = true;
    // The panel's picture: full size while the player looks at the panel, half size from the
    // corner of his eye, none when he looks away.
    const std::vector<std::shared_ptr<engine::Texture>> pictures = {
        BroadcastPicture("BroadcastPictureHigh", 320, 180),
        BroadcastPicture("BroadcastPictureLow", 160, 90),
        BroadcastPicture("BroadcastPictureOff", 1, 1)};
    for (std::size_t type = 0; type < manager.gameCameras.size(); ++type) {
        engine::SceneObject& camera =
            engine::SceneObject::Create("Camera" + std::to_string(type), cameraObject.transform());
        camera.AddComponent<engine::Camera>();
        auto& picture = camera.AddComponent<CameraDynamicTexture>();
        picture.textures = pictures;
        picture.thresholds = {0.9f, 0.6f};
        camera.SetActive(false);
        manager.gameCameras[type] = &camera;
    }
    engine::SceneObject& follow = *manager.gameCameras[static_cast<std::size_t>(CameraType::Long)];
    auto& dynamic = follow.AddComponent<CameraDynamic>();
    dynamic.positionOffset = engine::Vector3(8.0f, 4.0f, 30.0f);
    dynamic.stopOffset = engine::Vector3(6.0f, 3.0f, -10.0f);
    dynamic.terrainMask = terrain;

    engine::SceneObject& flexibleObject =
        *manager.gameCameras[static_cast<std::size_t>(CameraType::Flexible)];
    auto& director = flexibleObject.AddComponent<CameraSM>();
    director.states = LoadGameCameraStates();
    director.initialState = director.states->Find("Address");
    director.terrainMask = terrain;
    director.courseMask = course;
    auto& flexible = flexibleObject.AddComponent<CameraFlexible>();
    flexible.terrainMask = terrain;
    flexible.courseMask = course;
    flexible.cameraSM = &director;
    built.director = &director;
    built.flexible = &flexible;
    return built;
}

void BuildDroneCamera(engine::SceneObject& drone) {
    drone.SetActive(false);
    drone.AddComponent<engine::Camera>();
    auto& trail = drone.AddComponent<engine::TrailRenderer>();
    trail.emitting = false;
    // The drone labels the course's volumes it flies through.
    // A kinematic body, so that the physics sees the tweened drone move through them.
    auto& body = drone.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& sensor = drone.AddComponent<engine::SphereCollider>();
    sensor.SetRadius(1.0f);
    sensor.SetIsTrigger(true);
    auto& flight = drone.AddComponent<CameraDrone>();
    flight.keywords = {"green", "hole", "bunker", "water"};
    for (const char* name : {"DroneStart", "DroneEnd"}) {
        // Beside the drone, not under it: the waypoints must not move with it.
        engine::Transform* parent = drone.transform().parent();
        engine::SceneObject& waypoint = parent != nullptr
                                            ? engine::SceneObject::Create(name, *parent)
                                            : engine::SceneObject::Create(name);
        flight.waypoints.emplace_back(&waypoint.transform());
    }
}

}  // namespace Tarsel::Scenes
