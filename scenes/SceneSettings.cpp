/*
 * Holds one SceneSettings per engine world, so worlds do not share choices.
 */
#include "scenes/SceneSettings.h"

#include "engine/core/World.h"

namespace Tarsel::Scenes {

namespace {
engine::WorldLocal<SceneSettings> settings;
}

SceneSettings& SceneSettings::Current() {
    return settings.Get();
}

}  // namespace Tarsel::Scenes
