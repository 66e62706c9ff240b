#pragma once

#include <string>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace Tarsel {
class HitError;
class TrajectoryCalculator;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The template of a computer opponent, kept out of the scene under `name`: the opponent with its
// networked view, its turn around the ball and its rig placement; its cap; and a club selector
// with one club model per club type (wood, iron, pitch, putt), each animated by its club
// movement over the clips "Base Layer.Stand", "Base Layer.SetTheBall", "Base Layer.Prepare" and
// "Base Layer.Hit", whose hit clip carries the head through the ball at clip time 0.5.
engine::SceneObject& BuildBotTemplate(engine::Scene& scene, const std::string& name);

// The scene's shot planner with its pool template of sample balls (the played ball's flight,
// bounce, roll and stop rules, reported to the planner, never to the round).
TrajectoryCalculator& BuildShotPlanner(engine::Scene& scene, HitError* hitError);

}  // namespace Tarsel::Scenes
