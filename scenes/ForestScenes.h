#pragma once

namespace engine {
class Scene;
}

namespace Tarsel::Scenes {

// The Forest scenes of the build. The menu scene shows the course around the player; each game
// scene holds its start-up component with the holes, target point, cameras and player positions.
void BuildForest(engine::Scene& scene);
// One scene per hole of the Forest course (holes 1 to 3).
void BuildForestClassic(engine::Scene& scene, int hole);
// The driving range: an open range with a target point.
void BuildForestDR(engine::Scene& scene);
// The putting green: a generated green whose settings come from "ProceduralTerrainConfig".
void BuildForestPG(engine::Scene& scene);
// Mini golf: one course object per hole, each with its cup.
void BuildForestMG(engine::Scene& scene);
// The target-shot challenge: one scene variant and player position per club type (index club
// type + 1; index 0 is the menu's).
void BuildForestZELK(engine::Scene& scene);

// Holes of the Forest course in the build.
constexpr int kForestClassicHoles = 3;

}  // namespace Tarsel::Scenes
