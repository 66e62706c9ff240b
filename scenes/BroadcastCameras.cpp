/*
 * Puts together the camera objects of a round, and the drone with the labels and flyover it uses
 * over a hole. BuildBroadcastCameras creates one inactive object per manager slot, then adds the
 * follow and shot-state components to two of them. The drone is built in stages: BuildDroneCamera
 * adds its components, after which AddDroneLabel and AddDroneHole fill fields of that CameraDrone.
 * AddDroneHole looks up the Animator on the drone, so without the first stage no flyover is added.
 */
#include "scenes/BroadcastCameras.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/PathCreator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Text.h"
#include "presentation/CameraDrone.h"
#include "presentation/CameraDronePath.h"
#include "presentation/CameraDynamic.h"
#include "presentation/CameraDynamicTexture.h"
#include "presentation/CameraFlexible.h"
#include "presentation/CameraManager.h"
#include "presentation/CameraSM.h"
#include "presentation/DebugDroneCam.h"
#include "scenes/CourseLayers.h"

namespace Tarsel::Scenes {

namespace {

std::shared_ptr<engine::Texture> BroadcastPicture(const char* name, int width, int height) {
    // Four bytes a pixel, all zero: the 320 by 180 picture takes 230,400 bytes. The product is
    // formed in int before the cast, so the sizes have to stay small enough for that type.
    return std::make_shared<engine::Texture>(
        name, width, height,
        std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 0));
}

// A hidden marker drawn with a material of its own.
engine::SceneObject& Marker(engine::SceneObject& object, const char* material) {
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        std::make_shared<engine::Material>(material));
    object.SetActive(false);
    return object;
}

// The flyover's seconds: down the hole, then round the green.
constexpr float kFlyoverDown = 12.0f;
constexpr float kFlyoverRound = 6.0f;
// The heights the drone's label volumes span: its flight (70 m by default) with room either
// side, and nothing a ball reaches.
constexpr float kLabelFloor = 55.0f;
constexpr float kLabelCeiling = 150.0f;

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
    // The length of gameCameras sets how many objects are made, and the index becomes part of the
    // name. The enum values used below index the same array, so both must lie inside it.
    for (std::size_t type = 0; type < manager.gameCameras.size(); ++type) {
        engine::SceneObject& camera =
            engine::SceneObject::Create("Camera" + std::to_string(type), cameraObject.transform());
        camera.AddComponent<engine::Camera>();
        auto& picture = camera.AddComponent<CameraDynamicTexture>();
        picture.textures = pictures;
        // Two limits part the three shared pictures, so a picture added to the list needs a limit
        // of its own, in the same falling order.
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
    // The opening state is found by name in the set just loaded, so the set comes first and must
    // keep an entry called "Address".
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
    // The label volumes are put on this same layer, so the sensor and the volumes can meet only
    // while the physics lets the layer touch itself.
    drone.SetLayer(CourseLayers::kDroneLabels);
    auto& sensor = drone.AddComponent<engine::SphereCollider>();
    sensor.SetRadius(1.0f);
    sensor.SetIsTrigger(true);
    auto& flight = drone.AddComponent<CameraDrone>();
    // These words must match the tags AddDroneLabel gives its volumes, letter for letter.
    flight.keywords = {"green", "hole", "bunker", "water"};
    for (const char* name : {"DroneStart", "DroneEnd"}) {
        // Beside the drone, not under it: the waypoints must not move with it.
        engine::Transform* parent = drone.transform().parent();
        engine::SceneObject& waypoint = parent != nullptr
                                            ? engine::SceneObject::Create(name, *parent)
                                            : engine::SceneObject::Create(name);
        flight.waypoints.emplace_back(&waypoint.transform());
    }
    // The hole's authored flyover plays here; the drone switches it on for that variant only.
    auto& animator = drone.AddComponent<engine::anim::Animator>();
    animator.rewindOnEnable = true;
    animator.SetEnabled(false);
    // Arrows under the drone that show its height while it flies.
    engine::SceneObject& arrows = engine::SceneObject::Create("HeightArrows", drone.transform());
    flight.heightArrows = &Marker(arrows, "DroneHeightArrows");
    // The authoring aid's path over the hole, through the same waypoints.
    drone.AddComponent<engine::anim::PathCreator>();
    auto& path = drone.AddComponent<CameraDronePath>();
    // Taken after the loop above has filled the list. A lay-up spot is not in it, since
    // AddDroneHole keeps that in midWaypoint.
    path.waypoints = flight.waypoints;
    path.cameraDrone = &flight;
}

void AddDroneLabel(engine::Scene& scene, CameraDrone& drone, const std::string& keyword,
                   const engine::Vector3& centre, float halfX, float halfZ) {
    engine::SceneObject& volume = scene.CreateObject("DroneVolume_" + keyword);
    volume.SetTag(keyword);
    volume.SetLayer(CourseLayers::kDroneLabels);
    // The box is centred at a height of 102.5 and is 95 tall, which spans 55 to 150. Only x and z
    // come from the feature, so its ground height does not shift the volume.
    volume.transform().SetPosition(
        engine::Vector3(centre.x, (kLabelFloor + kLabelCeiling) / 2.0f, centre.z));
    auto& box = volume.AddComponent<engine::BoxCollider>();
    // The arguments are half widths and the box takes full ones: a halfX of 10 gives a box 20
    // wide.
    box.SetSize(engine::Vector3(2.0f * halfX, kLabelCeiling - kLabelFloor, 2.0f * halfZ));
    box.SetIsTrigger(true);
    engine::SceneObject& label = scene.CreateObject("DroneLabel_" + keyword);
    label.transform().SetPosition(centre);
    label.AddComponent<engine::Text>();
    label.SetActive(false);
    // Green and hole have one field each, so a second call with the same word replaces the label
    // the drone knows; bunkers and water are collected in lists.
    if (keyword == "green") {
        drone.txtGreen = &label;
    } else if (keyword == "hole") {
        drone.txtHole = &label;
    } else if (keyword == "bunker") {
        drone.txtBunker.emplace_back(&label);
    } else if (keyword == "water") {
        drone.txtLake.emplace_back(&label);
    }
}

void AddDroneHole(engine::Scene& scene, CameraDrone& drone, const DroneHole& hole) {
    // A drone without an Animator gets no flyover, but the mid waypoint below is still set up.
    if (auto* animator = drone.GetComponent<engine::anim::Animator>(); animator != nullptr) {
        // The clip poses the drone in its parent's space.
        const engine::Transform* parent = drone.transform().parent();
        auto local = [parent](const engine::Vector3& world) {
            return parent != nullptr ? parent->InverseTransformPoint(world) : world;
        };
        // For a tee at the origin and a cup 400 along z, the drone starts at z -30 and 25 up,
        // passes z 200 at 60 up after 6 seconds, is at z 360 and 35 up after 12, and ends at 18
        // seconds beside the cup, 40 along x and 30 up. On a hole 60 long the third key stays 30
        // from the cup instead of 40, so it does not fall on the tee's side of the middle.
        const engine::Vector3 down = hole.cup - hole.tee;
        const float length = down.magnitude();
        engine::anim::AnimationClip clip;
        clip.name = "Flyover";
        clip.length = kFlyoverDown + kFlyoverRound;
        const engine::Vector3 behind = hole.tee - down.normalized() * 30.0f;
        clip.keys = {
            {0.0f, local(behind + engine::Vector3(0.0f, 25.0f, 0.0f)),
             engine::Vector3(20.0f, 0.0f, 0.0f)},
            {kFlyoverDown * 0.5f,
             local(hole.tee + down * 0.5f + engine::Vector3(0.0f, 60.0f, 0.0f)),
             engine::Vector3(45.0f, 0.0f, 0.0f)},
            {kFlyoverDown,
             local(hole.cup - down.normalized() * std::min(40.0f, length * 0.5f) +
                   engine::Vector3(0.0f, 35.0f, 0.0f)),
             engine::Vector3(40.0f, 0.0f, 0.0f)},
            {clip.length, local(hole.cup + engine::Vector3(40.0f, 30.0f, 0.0f)),
             engine::Vector3(35.0f, -90.0f, 0.0f)},
        };
        animator->AddState("Flyover", clip);
    }
    // A hole without a lay-up spot ends here, which leaves midWaypoint, spot and txtMidDistance as
    // they were.
    if (!hole.layUp) {
        return;
    }
    engine::SceneObject& mid = scene.CreateObject("DroneMidWaypoint");
    mid.transform().SetPosition(*hole.layUp);
    drone.midWaypoint = &mid.transform();
    drone.spot = &Marker(scene.CreateObject("DroneSpot"), "DroneSpot");
    engine::SceneObject& label = scene.CreateObject("DroneMidDistance");
    label.AddComponent<engine::Text>();
    label.SetActive(false);
    drone.txtMidDistance = &label;
}

}  // namespace Tarsel::Scenes
