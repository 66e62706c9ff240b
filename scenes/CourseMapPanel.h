#pragma once

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {
class CourseMap;
}

namespace Tarsel::Scenes {

// The play panel's course map under `panel`: the object "CourseMap" that the scene start-up
// shows or hides, the zooming "MapScaler" in it, the map with the hole, the player and one ball
// marker and label per seat, and the measuring line pointed at by `controller` (may be null).
CourseMap& BuildCourseMap(engine::SceneObject& panel, int seats, engine::Transform* controller);

}  // namespace Tarsel::Scenes
