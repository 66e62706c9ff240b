#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace Tarsel {
class TopographyMap;
class HeightArrows;
class HeightLinesMesh;
class HeightLinesProcedural;
class ProceduralTerrain;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The slope arrows over a square green of side `side` centred on `centre`: the object
// "HeightArrows" 5 m above it, its ray finding the lie tagged "green" on the surface layer and
// the ground on the terrain layer, with an arrow template that conforms to the terrain.
HeightArrows& AddHeightArrows(engine::Scene& scene, const engine::Vector3& centre, float side);
// The aids of a course green: a grid and contour lines over it, shown while the player crouches.
HeightLinesMesh& AddCourseHeightLines(engine::Scene& scene, const engine::Vector3& centre,
                                      float side);
// The height-coloured picture of a course green: a grid draped over the terrain below it, whose
// material is told the green's lowest point and height range.
TopographyMap& AddTopography(engine::Scene& scene, const engine::Vector3& centre, float side);
// The generated green's contour lines, shown while the player crouches.
HeightLinesProcedural& AddProceduralHeightLines(engine::Scene& scene, ProceduralTerrain& terrain);

}  // namespace Tarsel::Scenes
