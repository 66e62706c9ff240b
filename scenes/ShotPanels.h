#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel {
class ObjectSelector;
class ScoreShotClassic;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The shot panels of the play panel, one entry per score type under one selector.
struct ShotPanels {
    ObjectSelector* shotView = nullptr;
    ScoreShotClassic* course = nullptr;
};

// The shot view "ShotView" under `playPanel`: an entry per score type by its value, the
// course-play panel in the Classic entry.
ShotPanels BuildShotPanels(engine::SceneObject& playPanel);

}  // namespace Tarsel::Scenes
