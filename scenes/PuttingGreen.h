#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace Tarsel {
class Hole;
class PGHoleManager;
class ProceduralTerrain;
class SceneInitializer;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The generated putting green of the green scenes: a 24 by 24 m grid of 1 m cells, the player's
// cell (12, 4) centred on the given point, with the hole list and its pool of holes, the
// height-line object and a frame of rough around it. Layers as on the courses: the ball rolls on
// the green's mesh (tag "terrain", layer 16), reads its lie from a slab tagged "green" on layer
// 24 and finds its cup (tag "hole") on layer 9; the holes' zones are triggers on layer 2.
struct PuttingGreen {
    static constexpr int kCells = 24;
    static constexpr int kHolePool = 18;
    static constexpr int kTerrainLayer = 16;
    static constexpr int kSurfaceLayer = 24;
    static constexpr int kTriggerLayer = 2;
    static constexpr int kCupLayer = 9;
    static constexpr float kCupRadius = 0.054f;
    static constexpr float kCupDepth = 0.1f;
    // Border cells where no cup is placed. The menus' green settings carry it too, since the
    // green copies it from them: at 0 a cup could sit half a metre from the rough.
    static constexpr int kTerrainMargin = 2;

    ProceduralTerrain* terrain = nullptr;
    PGHoleManager* holes = nullptr;
};

// Builds the green with the player's cell under `player` and hands it to the scene's start-up.
PuttingGreen AddPuttingGreen(engine::Scene& scene, SceneInitializer& initializer,
                             const engine::Vector3& player);
// One hole of a green: the cup's trigger (tag "hole") at the cup's floor 0.07 m below the hole
// object, the flag with its trigger for the ball, the camera and its zone, label and mark.
Hole& AddGreenHole(engine::Scene& scene, int id);

}  // namespace Tarsel::Scenes
