#include "tests/support/GameSceneBuilder.h"

#include "course/Hole.h"
#include "course/HoleFlagMulti.h"
#include "course/PGHoleManager.h"
#include "course/ProceduralTerrain.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "round/GolfLoader.h"
#include "round/SceneInitializer.h"
#include "scenes/LessonScene.h"
#include "scenes/SceneParts.h"
#include "shot/PhysicsSelector.h"
#include "shot/PlayerOffset.h"

namespace golftest {

namespace {

// Flag and camera are children of the hole object, so they stand where the hole stands and move
// with it.
Tarsel::Hole& AddHole(engine::Scene& scene, const std::string& name, int id,
                      const engine::Vector3& position) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.transform().SetPosition(position);
    auto& hole = object.AddComponent<Tarsel::Hole>();
    hole.holeId = id;
    auto& flag = object.AddComponent<Tarsel::HoleFlagMulti>();
    flag.flagContainer = &engine::SceneObject::Create("Flag", object.transform());
    hole.flag = &flag;
    engine::SceneObject& camera = engine::SceneObject::Create("HoleCamera", object.transform());
    hole.holeCamera = &camera;
    return hole;
}

}  // namespace

void GameSceneBuilder::Build(engine::Scene& scene, Kind kind) const {
    engine::SceneObject& root = scene.CreateObject("SceneInitializer");
    auto& initializer = root.AddComponent<Tarsel::SceneInitializer>();
    // One offset per start-up index: the target-shot scenes have one per club type (index + 1).
    const int offsets = kind == Kind::Targets ? 5 : 1;
    // All offsets share the serve zone and differ only in name: "PlayerOffset0" to "PlayerOffset4"
    // for Targets, "PlayerOffset0" alone otherwise.
    for (int i = 0; i < offsets; ++i) {
        initializer.playerOffsets.emplace_back(
            &Tarsel::Scenes::AddPlayerOffset(scene, "PlayerOffset" + std::to_string(i), serveZone));
    }
    switch (kind) {
        case Kind::Course:
        case Kind::TargetRange:
        case Kind::Targets:
        case Kind::Lesson:
            initializer.holes.emplace_back(
                &AddHole(scene, "Hole", holeId, holePosition).gameObject());
            break;
        case Kind::Green:
        case Kind::MiniGolf: {
            engine::SceneObject& managerObject = scene.CreateObject("PGHoleManager");
            auto& manager = managerObject.AddComponent<Tarsel::PGHoleManager>();
            for (int i = 0; i < greenHoles; ++i) {
                // Holes run along z from the serve zone. With the default spacing of 5 and three
                // holes they lie at z = 5, 10 and 15; the i + 1 keeps the first one off the ball's
                // start.
                const engine::Vector3 at =
                    serveZone +
                    engine::Vector3(0.0f, 0.0f, greenSpacing * static_cast<float>(i + 1));
                Tarsel::Hole& hole = AddHole(scene, "Hole" + std::to_string(i + 1), i + 1, at);
                // The manager and the initializer list the same holes in the same order, so an
                // index means the same hole in both.
                manager.holes.emplace_back(&hole);
                initializer.holes.emplace_back(&hole.gameObject());
            }
            break;
        }
        case Kind::Menu:
        case Kind::Range:
            break;
    }
    if (kind == Kind::Lesson) {
        // The objects lesson scripts act on, as the game's lesson scene places them.
        Tarsel::Scenes::AddLessonReferences(scene);
    }
    // Made for every kind, even those without a hole at holePosition, so targetPoint is never left
    // unset.
    engine::SceneObject& target = scene.CreateObject("TargetPoint");
    target.transform().SetPosition(holePosition);
    initializer.targetPoint = &target;
}

void GameSceneBuilder::Register(engine::SceneManager& scenes, const std::string& name,
                                Kind kind) const {
    // The callback holds its own copy, so it doesn't depend on this builder's lifetime. Fields
    // changed after registering have no effect on scenes already registered; set them first.
    GameSceneBuilder copy = *this;
    // Under its path too, where the loader looks for the build's scenes.
    scenes.Register(
        name, [copy, kind](engine::Scene& scene) { copy.Build(scene, kind); },
        Tarsel::GolfLoader::GetPathForSceneName(name, false));
}

void GameSceneBuilder::RegisterAll(engine::SceneManager& scenes) const {
    Register(scenes, "Forest", Kind::Menu);
    // The eighteen scenes differ only in name: each has one main hole with the builder's holeId
    // and holePosition.
    for (int hole = 1; hole <= 18; ++hole) {
        Register(scenes, "ForestClassic" + std::to_string(hole), Kind::Course);
    }
    Register(scenes, "ForestDR", Kind::Range);
    Register(scenes, "DubaiClassic17", Kind::TargetRange);
    Register(scenes, "ForestZELK", Kind::Targets);
    Register(scenes, "ForestPG", Kind::Green);
    Register(scenes, "ForestMG", Kind::MiniGolf);
    Register(scenes, "Learning", Kind::Lesson);
}

}  // namespace golftest
