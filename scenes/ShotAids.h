#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace Tarsel {
class BallCoin;
class CatchDetector;
class ServeZone;
class WindRose;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The wind indicator shown beside the player while a grip is held (hidden until then).
WindRose& AddWindRose(engine::Scene& scene);

// The coin that marks the played ball's spot.
BallCoin& AddBallCoin(engine::Scene& scene, engine::SceneObject& ball);

// The serve zone's disc and its picture, draped over the ground.
void AddServeDisc(ServeZone& zone);

// The hand's volume that picks the ball up between the fingers of a tracked hand.
CatchDetector& AddCatchDetector(engine::SceneObject& hand);

}  // namespace Tarsel::Scenes
