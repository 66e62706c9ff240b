#pragma once

namespace engine {
class Scene;
}

namespace Tarsel::Scenes {

// The scenes of the build beside the course holes. The menu scene shows the course around the
// player; each game scene holds its start-up component with the holes, target point, cameras and
// player positions. The Tropical menu and challenge scenes and the generated putting green are
// built as the Forest ones.
void BuildForest(engine::Scene& scene);
// The driving range: an open range with a target point.
void BuildForestDR(engine::Scene& scene);
// The lesson scene: a tee and a green 100 m ahead.
void BuildLearning(engine::Scene& scene);
// The putting green: a generated green whose settings come from "ProceduralTerrainConfig".
void BuildForestPG(engine::Scene& scene);
// Mini golf: one course object per hole, each with its cup.
void BuildForestMG(engine::Scene& scene);
// The target-shot challenge: one scene variant and player position per club type (index club
// type + 1; index 0 is the menu's).
void BuildForestZELK(engine::Scene& scene);

}  // namespace Tarsel::Scenes
