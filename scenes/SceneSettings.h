#pragma once

#include "round/GameCodes.h"

namespace Tarsel::Scenes {

// Values the program sets on the scenes before they are built (the command line's choices).
struct SceneSettings {
    // The scene GolfLoader loads beside "GameLogic" at start-up.
    GolfScene defaultScene = GolfScene::Forest;

    // The current world's settings.
    static SceneSettings& Current();
};

}  // namespace Tarsel::Scenes
