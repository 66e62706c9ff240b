#pragma once

#include "platform/PlatformType.h"
#include "round/GameCodes.h"

namespace Tarsel::Scenes {

// Values the program sets on the scenes before they are built (the command line's choices).
struct SceneSettings {
    // The scene GolfLoader loads beside "GameLogic" at start-up.
    GolfScene defaultScene = GolfScene::Forest;
    // The platform whose services "GameLogic" starts: the headset's where the run has a
    // headset platform, else the development one.
    Platform::PlatformType platformType = Platform::PlatformType::Dummy;
    // "GameLogic" runs as a trade-show kiosk.
    bool eventShow = false;
    // Developer runs: releasing button One uploads the captured log. Off in play, where One is
    // every menu click.
    bool sendLogsOnButtonOne = false;

    // The current world's settings.
    static SceneSettings& Current();
};

}  // namespace Tarsel::Scenes
