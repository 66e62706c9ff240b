#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel {
class ObjectSelector;
class ScoreShotClassic;
class ScoreShotPG;
class ScoreShotZELK;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The shot panels of the play panel, one entry per score type under one selector.
struct ShotPanels {
    ObjectSelector* shotView = nullptr;
    ScoreShotClassic* course = nullptr;
    ScoreShotPG* green = nullptr;
    ScoreShotPG* miniGolf = nullptr;
    ScoreShotZELK* targets = nullptr;
    ScoreShotZELK* range = nullptr;
};

// The shot view "ShotView" under `playPanel`: an entry per score type by its value, with the
// course-play panel and the green's panels in theirs.
ShotPanels BuildShotPanels(engine::SceneObject& playPanel);

}  // namespace Tarsel::Scenes
