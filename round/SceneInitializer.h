#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "round/ISceneInitializer.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

class PlayerOffset;
class ProceduralTerrain;
class PhysicsSelector;

// Hands a game scene's holes, target point and player positions to the managers when the scene
// starts.
class SceneInitializer : public engine::Component, public ISceneInitializer {
public:
    engine::Ref<engine::Transform> dynamicObjects;
    engine::Ref<engine::SceneObject> camerasContainer;
    engine::Ref<engine::SceneObject> cameraDemo;
    engine::Ref<engine::SceneObject> cameraPitch;
    engine::Ref<engine::SceneObject> cameraDrone;
    std::vector<engine::Ref<PlayerOffset>> playerOffsets;
    std::vector<engine::Ref<PlayerOffset>> playerLeftOffsets;
    engine::Ref<engine::SceneObject> playerCommonOffsets;
    std::vector<engine::Ref<engine::SceneObject>> holes;
    engine::Ref<engine::SceneObject> targetPoint;
    std::vector<engine::Ref<PhysicsSelector>> physicsSelectors;
    engine::Ref<ProceduralTerrain> proceduralTerrain;

    void OnCreate() override;

    void Initialize() override;
    std::vector<engine::SceneObject*> GetHoles() override;
    void Initialize(int index);
    void SetOffsets(int index);
    void SetOffsetForZELK(int index);
};

}  // namespace Tarsel
