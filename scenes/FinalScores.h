#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel {
class ScoreFinalDR;
class ScoreFinalGC;
class ScoreFinalPG;
class ScoreFinalZELK;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The end-of-game screens, one per kind of game, as the play panel opens them.
struct FinalScores {
    ScoreFinalGC* course = nullptr;
    ScoreFinalPG* green = nullptr;
    ScoreFinalZELK* targets = nullptr;
    ScoreFinalDR* range = nullptr;
};

// The four end-of-game screens on the menu canvas (hidden until opened): "ScoreFinalGC",
// "ScoreFinalPG", "ScoreFinalZELK" and "ScoreFinalDR", each with `seats` seats.
FinalScores BuildFinalScores(engine::SceneObject& menuCanvas, int seats);

}  // namespace Tarsel::Scenes
