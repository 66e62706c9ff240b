#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel {
class BallSelector;
class BallState;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The played ball, as the game scene holds it: its size and mass, state, sphere collider and rigid
// body on the ball layer, the materials of both ball models, the flight of both models (arcade spin
// and aerodynamic spin), the aerodynamic bounce, both stoppers (the stopper and the putting
// green's rough brake, which the putting-green game enables), the terrain clamp, the rolling
// rotation and the bounce sounds. Returns the ball's state.
BallState& BuildPlayedBall(engine::SceneObject& object);

// A shot planner's sample ball: the played ball's body, materials, flight, bounce and stopper in
// the arcade model, marked as a sample so that its stop goes to the planner alone.
BallState& BuildSampleBall(engine::SceneObject& object);

// The target-shot challenge's ball models under the played ball, one per club type, all hidden
// until the challenge selects one; the ball keeps its own body and every holder of it.
BallSelector& AddBallModels(BallState& ball);

// The ball's body alone, for a ball state made elsewhere: sphere collider, rigid body, terrain
// clamp, rolling rotation, the brake (disabled) and the layers and masks. Parts already on the
// object are kept.
void AddBallBody(BallState& ball);
// The ball's physic materials, arcade then aerodynamic, as the played ball holds them.
void SetBallMaterials(BallState& ball);

// The ball's layer and tag and the masks of its rays and of its clamp.
void SetBallMasks(BallState& ball);

}  // namespace Tarsel::Scenes
