#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace Tarsel {
class Hole;
class RetryMessage;
class PlayerOffset;
class SceneInitializer;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// Pieces the game scenes are made of. The geometry is plain boxes until the courses are built.

// The scene's start-up component with its demo and pitch cameras.
SceneInitializer& AddSceneInitializer(engine::Scene& scene);
// A player position: the offset at `serveZone`, the player half a metre to its left and the
// waiting spots of four seats behind it.
PlayerOffset& AddPlayerOffset(engine::Scene& scene, const std::string& name,
                              const engine::Vector3& serveZone);
// A hole with its flag and camera; the cup is a trigger collider tagged "hole".
Hole& AddHole(engine::Scene& scene, const std::string& name, int id,
              const engine::Vector3& position);
// A flat surface of the given size whose tag gives the lie ("fairway", "green", "tee").
engine::SceneObject& AddSurface(engine::Scene& scene, const std::string& name,
                                const std::string& tag, const engine::Vector3& center,
                                const engine::Vector3& size);
// The ball rolls on terrain (its own layer) and reads its lie from a tagged surface above it,
// which it does not collide with: the surface moves to the lie layer over a terrain twin.
engine::SceneObject& LieOverTerrain(engine::Scene& scene, engine::SceneObject& surface);
// The target of a scene without a hole.
engine::SceneObject& AddTargetPoint(engine::Scene& scene, const engine::Vector3& position);

// A retry panel named `name` under `parent`, hidden, with its "Retry" and "Cancel" buttons.
RetryMessage& AddRetryPanel(engine::SceneObject& parent, const std::string& name);

}  // namespace Tarsel::Scenes
