#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class Material;
class Scene;
class SceneObject;
}  // namespace engine

namespace Tarsel {
class Buggy;
class CloudManager;
class ObstacleClearer;
class ShadowProjector;
class ShoalManager;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The golf cart parked at `at`, facing along +Z: its seating box (which the pointer takes), four
// wheels, seat, steering wheel, engine sound and ground shadow. The rig's parts are taken from
// the game's rig when the player gets in.
Buggy& AddGolfCart(engine::Scene& scene, const std::string& name, const engine::Vector3& at);

// A blob shadow of four sprites on the ground under `caster`, fading out `maxDistance` above it.
engine::SceneObject& AddSpriteShadow(engine::SceneObject& caster, float maxDistance);

// A trigger volume tagged `tag` over the rectangle [x0, x1] x [z0, z1] of the ground, `height`
// tall and centred on it.
engine::SceneObject& AddGroundVolume(engine::Scene& scene, const std::string& name,
                                     const std::string& tag, float x0, float z0, float x1, float z1,
                                     float height);

// The fairway's outline for the course's distance queries: a volume over the fairway rectangle
// [x0, x1] x [z0, z1] on the ground.
engine::SceneObject& AddFairwayPoint(engine::Scene& scene, const std::string& name, float x0,
                                     float z0, float x1, float z1);

// An advertising board standing on the ground at `at`, facing along -Z.
engine::SceneObject& AddPublicityBoard(engine::Scene& scene, const std::string& name,
                                       const engine::Vector3& at);

// The obstacle clearer of the play panel `panel` (the carrier the panel setter places): its
// volume runs from the eyes to the panel's corners at +-halfWidth, +-halfHeight in the panel's
// local space; it watches the eyes and the panel.
ObstacleClearer& AddObstacleClearer(engine::SceneObject& panel, float halfWidth, float halfHeight);

// The materials of the zones shown while a grip is held, shared by every course scene of the
// world and by the developer panel that tunes their colours.
std::shared_ptr<engine::Material> HazardZoneMaterial();
std::shared_ptr<engine::Material> OutOfBoundsZoneMaterial();

// The fish of the pond `pond` (a water volume of half width `halfSize`), kept over the height
// field of `terrain` and under the water level; they draw from their own generator, started
// from `seed`.
ShoalManager& AddShoal(engine::SceneObject& pond, engine::SceneObject& terrain, float halfSize,
                       std::int32_t seed);

// `count` distant clouds in a ring around the origin, drawn for every camera.
CloudManager& AddClouds(engine::Scene& scene, int count);

// A shadow projected straight down onto the ground over the square of side 2 x `halfSize`
// centred on `at`.
ShadowProjector& AddShadowProjector(engine::Scene& scene, const engine::Vector3& at,
                                    float halfSize);

}  // namespace Tarsel::Scenes
