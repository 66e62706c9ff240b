#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace Tarsel {
class Hole;
class HoleSetter;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// A course green the cup cutter can edit: a square mesh of 0.25 m cells (two texture-coordinate
// sets, one sub-mesh) centred on `centre`, tagged "terrain" on the layer named "terrain", with
// the cup modelled at `cup` (moved to the nearest cell centre) and a lie slab tagged "green" on
// layer 24 over it. Returns the mesh's object.
engine::SceneObject& AddCourseGreen(engine::Scene& scene, const engine::Vector3& centre, float size,
                                    engine::Vector3& cup);
// Puts the cup cutter on a course hole's cup object: when the hole starts in course play the
// modelled cup is filled and a new one cut at the day's pin.
HoleSetter& AddCupCutter(Hole& hole);

}  // namespace Tarsel::Scenes
