#pragma once

#include <string>

namespace engine {
class Scene;
class SceneObject;
struct Vector3;
}  // namespace engine

namespace Tarsel {

class CameraDrone;
class CameraFlexible;
class CameraManager;
class CameraSM;

namespace Scenes {

struct BroadcastCameras {
    CameraManager* manager = nullptr;
    CameraSM* director = nullptr;
    CameraFlexible* flexible = nullptr;
};

// The round's broadcast cameras under `cameraObject`: one camera object per slot ("Camera0" to
// "Camera7"), the follow camera in the long slot and the flexible camera, with its director and
// the game's shot states, in the flexible slot.
BroadcastCameras BuildBroadcastCameras(engine::SceneObject& cameraObject, CameraManager& manager);

// The course scene's drone camera on `drone`: the camera, the flight and its two waypoints. The
// object starts inactive; the camera manager switches it on.
void BuildDroneCamera(engine::SceneObject& drone);

// A course feature the drone labels as it flies over it: a tall volume tagged `keyword` ("green",
// "hole", "bunker" or "water") over the feature's ground and a hidden label at `centre`.
void AddDroneLabel(engine::Scene& scene, CameraDrone& drone, const std::string& keyword,
                   const engine::Vector3& centre, float halfX, float halfZ);

}  // namespace Scenes
}  // namespace Tarsel
