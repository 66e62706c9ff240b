#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel {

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

}  // namespace Scenes
}  // namespace Tarsel
