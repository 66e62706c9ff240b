#pragma once

#include <optional>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class Scene;
class SceneObject;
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

// What the drone needs of a hole: where it is played from and to, and the lay-up spot of a long
// hole, which becomes the flight's mid waypoint.
// A course feature the drone labels as it flies over it: a hidden label at `centre` and, over
// the feature's ground, a volume tagged `keyword` ("green", "hole", "bunker" or "water") that
// spans the drone's flying heights only, well above any ball.
void AddDroneLabel(engine::Scene& scene, CameraDrone& drone, const std::string& keyword,
                   const engine::Vector3& centre, float halfX, float halfZ);

struct DroneHole {
    engine::Vector3 tee;
    engine::Vector3 cup;
    std::optional<engine::Vector3> layUp;
};

// The hole's part of the drone view: its authored flyover (behind the tee, down the hole, round
// the green), and on a long hole the mid waypoint with its spot and distance label.
void AddDroneHole(engine::Scene& scene, CameraDrone& drone, const DroneHole& hole);

}  // namespace Scenes
}  // namespace Tarsel
