#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel {
class ObjectSelector;
class ScoreShotClassic;
class ScoreShotLearning;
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
    ScoreShotLearning* lesson = nullptr;
};

// The shot view "ShotView" under `playPanel`: an entry per score type by its value, with the
// course-play panel, the green's, the target and range panels and the lesson's in theirs.
ShotPanels BuildShotPanels(engine::SceneObject& playPanel);

}  // namespace Tarsel::Scenes
