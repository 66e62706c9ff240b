#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "scenes/CourseGround.h"
#include "scenes/CourseLayers.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {
class BallState;
}

namespace golftest {

// Pieces of course for headless ball tests, built in the active scene the way the course scenes
// are laid out: the ball rolls on ground tagged "terrain" (layer 16), and the lie comes from a
// surface with the course tag lying on the same spot on layer 24, which the ball does not collide
// with. Water is a trigger volume on layer 4 over a lake bed; cups, hole helpers, scene bounds and
// tree leaves are trigger volumes; tree trunks are solid.
class CourseKit {
public:
    static constexpr int kTriggerLayer = Tarsel::Scenes::CourseLayers::kTrigger;
    static constexpr int kWaterLayer = Tarsel::Scenes::CourseLayers::kWater;
    static constexpr int kBallLayer = Tarsel::Scenes::CourseLayers::kBall;
    static constexpr int kCupLayer = Tarsel::Scenes::CourseLayers::kCup;
    static constexpr int kObstacleLayer = Tarsel::Scenes::CourseLayers::kObstacle;
    static constexpr int kTerrainLayer = Tarsel::Scenes::CourseLayers::kTerrain;
    static constexpr int kSurfaceLayer = Tarsel::Scenes::CourseLayers::kSurface;
    static constexpr int kLateralHazardLayer = Tarsel::Scenes::CourseLayers::kLateralHazard;
    static constexpr float kBallRadius = 0.02135f;
    static constexpr float kCupSize = Tarsel::Scenes::CourseGround::kCupSize;
    static constexpr float kCupDepth = Tarsel::Scenes::CourseGround::kCupDepth;

    // Names the layers and keeps the ball out of the lie surfaces.
    CourseKit();

    // A square of ground of side `size` whose top middle is `centre`, tilted by slopeDegrees about
    // the x axis (positive rises towards +z). Tag "terrain" gives bare terrain with no lie
    // surface; any other tag ("green", "rough1", "rough2", "rough3", "bunker", "tee",
    // "lateralHazard", ...) is the lie. Returns the lie surface (the terrain for "terrain").
    engine::SceneObject& Ground(const std::string& tag, const engine::Vector3& centre, float size,
                                float slopeDegrees = 0.0f);
    // A flat green with a cup at `cup` (on the green's top): the terrain has a hole there with a
    // cup below it, whose collider ("hole", named "Hole_<number>"; just "Hole" for a number below
    // 0) lies at its bottom, inside a "holeHelper" volume.
    engine::SceneObject& GreenWithCup(const engine::Vector3& centre, float size,
                                      const engine::Vector3& cup, int number);
    // Only the cup collider, on its own, with its top at `bottom`.
    static engine::SceneObject& CupCollider(const engine::Vector3& bottom, int number);
    // A lake: a bed `depth` below the water's surface at `centre`, and the water volume over it.
    engine::SceneObject& Water(const engine::Vector3& centre, float size, float depth);
    // A lateral hazard given by its layer (27) rather than by a tag: a flat marker volume just
    // above the ground.
    engine::SceneObject& HazardMarker(const engine::Vector3& centre, float size);
    engine::SceneObject& SceneBounds(const engine::Vector3& centre, const engine::Vector3& size);
    // A trunk of the given height standing at `base`, and a cube of leaves of side leavesSize on
    // top of it.
    engine::SceneObject& Tree(const engine::Vector3& base, float trunkHeight, float leavesSize);
    // The tee peg (named "Tee"), whose top is at `top`; the ball rests on it as on the ground.
    engine::SceneObject& TeePeg(const engine::Vector3& top);

    // Gives a ball state the body of the game's played ball (Scenes::AddBallBody).
    static void EquipBall(Tarsel::BallState& ball);
    // Only the ball's layer and the masks of its rays (Scenes::SetBallMasks).
    static void SetMasks(Tarsel::BallState& ball);

private:
    static engine::SceneObject& Slab(const std::string& name, const std::string& tag, int layer,
                                     const engine::Vector3& centre, const engine::Vector3& size,
                                     bool trigger);
    int pieces_ = 0;
};

}  // namespace golftest
