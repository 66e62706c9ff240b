#include "scenes/ForestScenes.h"

#include <array>
#include <string>

#include "course/Hole.h"
#include "course/PGHoleManager.h"
#include "course/ProceduralTerrain.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "platform/ObjectSelector.h"
#include "round/SceneInitializer.h"
#include "scenes/CourseLayers.h"
#include "scenes/LessonScene.h"
#include "scenes/PuttingGreen.h"
#include "scenes/SceneParts.h"
#include "scenes/SoundScenes.h"
#include "shot/PhysicsSelector.h"
#include "shot/PlayerOffset.h"

namespace Tarsel::Scenes {

namespace {

const engine::Vector3 kTee{0.0f, 0.0f, 0.0f};
// The forest's birds and wind, under every game scene of the course.
constexpr const char* kForestAmbience = "ForestAmbience";

// The player's position at `tee` for right-handed play and, a metre to the right, for
// left-handed play.
void AddPlayerOffsets(engine::Scene& scene, SceneInitializer& initializer,
                      const std::string& suffix, const engine::Vector3& tee) {
    initializer.playerOffsets.emplace_back(&AddPlayerOffset(scene, "PlayerOffset" + suffix, tee));
    initializer.playerLeftOffsets.emplace_back(&AddPlayerOffset(
        scene, "PlayerLeftOffset" + suffix, tee + engine::Vector3(1.0f, 0.0f, 0.0f)));
}

// The terrain's physic material follows the start-up index.
void AddTerrainPhysics(SceneInitializer& initializer, engine::SceneObject& terrain) {
    initializer.physicsSelectors.emplace_back(&terrain.AddComponent<PhysicsSelector>());
}

// A tee and, ahead of it, a fairway of `size` whose middle lies `middle` metres out.
SceneInitializer& AddRange(engine::Scene& scene, float middle, const engine::Vector3& size) {
    SceneInitializer& initializer = AddSceneInitializer(scene);
    AddPlayerOffsets(scene, initializer, "", kTee);
    LieOverTerrain(scene, AddSurface(scene, "Tee", "tee", kTee, engine::Vector3(8.0f, 0.0f, 4.0f)));
    engine::SceneObject& range = LieOverTerrain(
        scene, AddSurface(scene, "Range", "rough1", engine::Vector3(0.0f, -0.01f, middle), size));
    AddTerrainPhysics(initializer, range);
    return initializer;
}

}  // namespace

void BuildForest(engine::Scene& scene) {
    SceneInitializer& initializer = AddSceneInitializer(scene);
    AddPlayerOffsets(scene, initializer, "", kTee);
    AddSurface(scene, "Clearing", "rough1", kTee, engine::Vector3(60.0f, 0.0f, 60.0f));
    initializer.targetPoint = &AddTargetPoint(scene, engine::Vector3(0.0f, 0.0f, 30.0f));
    AddMenuMusic(scene);
}

void BuildForestDR(engine::Scene& scene) {
    AudioSelector& ambience = AddAmbientSound(scene, kForestAmbience, false);
    SceneInitializer& initializer = AddRange(scene, 160.0f, engine::Vector3(120.0f, 0.0f, 320.0f));
    initializer.audioSelector = &ambience;
    initializer.targetPoint = &AddTargetPoint(scene, engine::Vector3(0.0f, 0.0f, 150.0f));
}

void BuildLearning(engine::Scene& scene) {
    SceneInitializer& initializer = AddRange(scene, 80.0f, engine::Vector3(60.0f, 0.0f, 160.0f));
    const engine::Vector3 pin(0.0f, 0.0f, 100.0f);
    AddSurface(scene, "Green", "green", pin, engine::Vector3(24.0f, 0.0f, 24.0f));
    Hole& hole = AddHole(scene, "Hole", 1, pin);
    initializer.holes.emplace_back(&hole.gameObject());
    initializer.targetPoint = &AddTargetPoint(scene, pin);
    AddLessonReferences(scene);
}

void BuildForestPG(engine::Scene& scene) {
    AudioSelector& ambience = AddAmbientSound(scene, kForestAmbience, false);
    SceneInitializer& initializer = AddSceneInitializer(scene);
    initializer.audioSelector = &ambience;
    AddPlayerOffsets(scene, initializer, "", kTee);
    AddPuttingGreen(scene, initializer, kTee);
    initializer.targetPoint = &AddTargetPoint(scene, engine::Vector3(0, 0, 8));
}

void BuildForestMG(engine::Scene& scene) {
    AudioSelector& ambience = AddAmbientSound(scene, kForestAmbience, false);
    SceneInitializer& initializer = AddSceneInitializer(scene);
    initializer.audioSelector = &ambience;
    AddPlayerOffsets(scene, initializer, "", kTee);
    engine::SceneObject& managerObject = scene.CreateObject("PGHoleManager");
    auto& manager = managerObject.AddComponent<PGHoleManager>();
    initializer.holeManager = &manager;
    constexpr int kCourses = 3;
    for (int i = 0; i < kCourses; ++i) {
        // Each course lies beside the previous one; its cup 6 m ahead of its start.
        const float x = 10.0f * static_cast<float>(i);
        // The course's lie, where the ball looks for it.
        AddSurface(scene, "Course" + std::to_string(i + 1), "green", engine::Vector3(x, 0.0f, 3.0f),
                   engine::Vector3(3.0f, 0.0f, 9.0f))
            .SetLayer(CourseLayers::kSurface);
        Hole& hole =
            AddHole(scene, "Hole" + std::to_string(i + 1), i + 1, engine::Vector3(x, 0, 6));
        // The ball rolls on the course's floor, under "Hole" and its number: the play tells the
        // courses apart by it.
        engine::SceneObject& floor = engine::SceneObject::Create("Floor", hole.transform());
        floor.SetLayer(CourseLayers::kTerrain);
        floor.transform().SetPosition(engine::Vector3(x, -0.05f, 3.0f));
        floor.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(3.0f, 0.1f, 9.0f));
        floor.SetTag("terrain");
        manager.holes.emplace_back(&hole);
        initializer.holes.emplace_back(&hole.gameObject());
    }
    initializer.targetPoint = &AddTargetPoint(scene, engine::Vector3(0, 0, 6));
}

void BuildForestZELK(engine::Scene& scene) {
    // One entry per start-up index: the menu's, then one per club type's event.
    AudioSelector& ambience = AddAmbientSound(scene, kForestAmbience, false, 5);
    SceneInitializer& initializer = AddSceneInitializer(scene);
    initializer.audioSelector = &ambience;
    // Index 0 is the menu's position; then wood, iron, pitch and putt.
    const std::array<engine::Vector3, 5> tees{{
        {0.0f, 0.0f, 0.0f},
        {0.0f, 0.0f, 0.0f},
        {20.0f, 0.0f, 60.0f},
        {40.0f, 0.0f, 170.0f},
        {44.0f, 0.0f, 196.0f},
    }};
    engine::SceneObject& variants = scene.CreateObject("Targets");
    auto& selector = variants.AddComponent<ObjectSelector>();
    for (std::size_t i = 0; i < tees.size(); ++i) {
        AddPlayerOffsets(scene, initializer, std::to_string(i), tees[i]);
        engine::SceneObject& variant =
            engine::SceneObject::Create("Variant" + std::to_string(i), variants.transform());
        variant.SetActive(false);
        selector.objects.emplace_back(&variant);
    }
    initializer.objectSelectors.emplace_back(&selector);
    // The iron event's target line, straight out from its tee; shown with its event only.
    engine::SceneObject& line =
        engine::SceneObject::Create("TargetLine", selector.objects[2]->transform());
    line.SetLayer(CourseLayers::kLineIron);
    line.transform().SetPosition(tees[2] + engine::Vector3(0.0f, 0.05f, 150.0f));
    line.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.2f, 0.1f, 300.0f));
    engine::SceneObject& range = LieOverTerrain(
        scene, AddSurface(scene, "Range", "rough1", engine::Vector3(20.0f, -0.01f, 110.0f),
                          engine::Vector3(120.0f, 0.0f, 260.0f)));
    AddTerrainPhysics(initializer, range);
    const engine::Vector3 pin(44.0f, 0.0f, 200.0f);
    LieOverTerrain(scene,
                   AddSurface(scene, "Green", "green", pin, engine::Vector3(20.0f, 0.0f, 20.0f)));
    Hole& hole = AddHole(scene, "Hole", 1, pin);
    initializer.holes.emplace_back(&hole.gameObject());
    initializer.targetPoint = &AddTargetPoint(scene, engine::Vector3(0.0f, 0.0f, 200.0f));
}

}  // namespace Tarsel::Scenes
