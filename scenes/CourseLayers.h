#pragma once

namespace Tarsel::Scenes {

// The layers of the course scenes. The ball rolls on ground on the terrain layer; the lie comes
// from a surface with the course tag lying on the same spot on the surface layer, which the ball
// does not collide with. Water is a trigger volume on its layer; cups, hole helpers, scene bounds
// and tree leaves are trigger volumes; tree trunks are solid obstacles.
struct CourseLayers {
    static constexpr int kTrigger = 2;
    static constexpr int kWater = 4;
    // The world-space panels the controller points at.
    static constexpr int kUI = 5;
    static constexpr int kBall = 8;
    static constexpr int kCup = 9;
    static constexpr int kObstacle = 10;
    // The golf cart the player points at to get in.
    static constexpr int kCart = 12;
    static constexpr int kTerrain = 16;
    static constexpr int kSurface = 24;
    static constexpr int kLateralHazard = 27;
    // The target lines of the ranges, which only the ball's measures look for.
    static constexpr int kLineIron = 28;
    // The drone camera and the tall volumes over the course it labels; they meet nothing else.
    static constexpr int kDroneLabels = 29;

    // Names the layers of the current world and keeps the ball out of the lie surfaces.
    static void Configure();
};

}  // namespace Tarsel::Scenes
