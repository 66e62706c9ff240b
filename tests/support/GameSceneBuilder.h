#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace golftest {

// Tiny game scenes for headless games: a start-up component with the player's positions and,
// by kind, a main hole, a row of putting holes or nothing (an open range).
class GameSceneBuilder {
public:
    enum class Kind { Menu, Course, Range, TargetRange, Targets, Green, MiniGolf, Lesson };

    // Where the ball is set at the start and where the main hole stands.
    engine::Vector3 serveZone{0.0f, 0.0f, 0.0f};
    engine::Vector3 holePosition{0.0f, 0.0f, 120.0f};
    int holeId = 1;
    int greenHoles = 3;
    float greenSpacing = 5.0f;

    // Registers one scene of that kind under `name`.
    void Register(engine::SceneManager& scenes, const std::string& name, Kind kind) const;
    // "Forest" (menu), "ForestClassic1".."ForestClassic18", "ForestDR", "DubaiClassic17",
    // "ForestZELK", "ForestPG", "ForestMG" and "Learning".
    void RegisterAll(engine::SceneManager& scenes) const;

    void Build(engine::Scene& scene, Kind kind) const;
};

}  // namespace golftest
