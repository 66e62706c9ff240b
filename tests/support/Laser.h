#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class World;
}
namespace engine::xr {
class ScriptedRuntime;
}

namespace golftest {

// The scripted right hand half a metre below the eyes and to the right, turned to the object at
// `path`, for one frame; gives where the hand is in the world.
void AimLaserAt(engine::xr::ScriptedRuntime& scripted, const std::string& path,
                engine::World& world, engine::Vector3* handAt = nullptr);
// Presses and releases the click button, a frame each.
void ClickLaser(engine::xr::ScriptedRuntime& scripted, engine::World& world);
void ClickWithLaser(engine::xr::ScriptedRuntime& scripted, const std::string& path,
                    engine::World& world);

}  // namespace golftest
