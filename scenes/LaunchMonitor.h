#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel {
class ShotDetails;
}

namespace Tarsel::Scenes {

// The play panel's launch monitor under `panel`: the fifteen number boxes (each with its text
// and its graphic's text), the minimal and extended layouts with their slots, the in-world ball
// speed and apex labels, the model icon with its notes, the more-info and less-info buttons and
// the guide lines with their three ground markers (hidden until a swing draws them).
ShotDetails& BuildShotDetails(engine::SceneObject& panel);

}  // namespace Tarsel::Scenes
