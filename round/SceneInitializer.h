#pragma once

#include <vector>

#include "course/PGHoleManager.h"
#include "course/ProceduralTerrain.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/MaterialSelector.h"
#include "platform/ObjectSelector.h"
#include "presentation/AudioSelector.h"
#include "round/ISceneInitializer.h"
#include "shot/ClubType.h"
#include "shot/PhysicsSelector.h"
#include "shot/PlayerOffset.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

// The start-up component of a game scene: when the scene starts it hands the scene's holes,
// target point, cameras, scene variants and player positions to the managers.
class SceneInitializer : public engine::Component, public ISceneInitializer {
public:
    static constexpr const char* kTerrainConfigName = "ProceduralTerrainConfig";
    static constexpr const char* kCurrentHoleTag = "currentHole";

    bool enableFog = true;
    // Read by the player offset when it places the panel.
    bool enablePanelShadow = true;
    engine::Ref<engine::Transform> dynamicObjects;
    engine::Ref<engine::SceneObject> camerasContainer;
    engine::Ref<engine::SceneObject> cameraDemo;
    engine::Ref<engine::SceneObject> cameraPitch;
    engine::Ref<engine::SceneObject> cameraDrone;
    // The player's positions by start-up index, right- and left-handed.
    std::vector<engine::Ref<PlayerOffset>> playerOffsets;
    std::vector<engine::Ref<PlayerOffset>> playerLeftOffsets;
    engine::Ref<engine::SceneObject> playerCommonOffsets;
    // The first is the main hole.
    std::vector<engine::Ref<engine::SceneObject>> holes;
    engine::Ref<engine::SceneObject> targetPoint;
    // Scene variants, one entry per start-up index.
    engine::Ref<AudioSelector> audioSelector;
    std::vector<engine::Ref<ObjectSelector>> objectSelectors;
    std::vector<engine::Ref<MaterialSelector>> materialSelectors;
    std::vector<engine::Ref<PhysicsSelector>> physicsSelectors;
    engine::Ref<ProceduralTerrain> proceduralTerrain;
    engine::Ref<PGHoleManager> holeManager;

    // Registers itself as the game manager's start-up component.
    void OnCreate() override;

    void Initialize() override;
    std::vector<engine::SceneObject*> GetHoles() override;
    void Initialize(int index);
    void SetOffsets(int index);
    void SetOffsetForZELK(int index);
    // The target-shot challenge's offset for a club type's event (index = club + 1).
    void SetOffsetForZELK(ClubType club) { SetOffsetForZELK(static_cast<int>(club) + 1); }

    // The start-up index: 0, or the club type + 1 in the target-shot challenge (one scene
    // variant per club type).
    static int StartIndex();

private:
    void GenerateTerrain();
    void SetupCameras();
    void SetupCourseMap();
};

}  // namespace Tarsel
