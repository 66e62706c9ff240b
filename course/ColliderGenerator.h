#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerListener.h"

namespace engine {
class Mesh;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

// Developer tool: gives the scenery's mesh objects their colliders (G), removes them (D) and
// checks them (C).
class ColliderGenerator : public engine::Component {
public:
    engine::Ref<engine::Transform> container;
    std::string setTag;
    bool isEnabled = true;

    void Create();
    void Remove();
    void Check();

    void Update() override;
};

// Developer tool: puts the collider template of each tree model under the trees (G) and takes
// the generated colliders away again (D).
class ForestCollidersGenerator : public engine::Component {
public:
    engine::Ref<engine::Transform> treesContainer;
    std::shared_ptr<engine::Mesh> sharedMeshTree2Pine;
    engine::Ref<engine::SceneObject> tree2PineCollidersPrefab;
    std::shared_ptr<engine::Mesh> sharedMeshKapokArbusto;
    engine::Ref<engine::SceneObject> kapokArbustoPrefab;
    std::shared_ptr<engine::Mesh> sharedMeshPineTreeOne;
    std::shared_ptr<engine::Mesh> sharedMeshPineTreeTwo;
    engine::Ref<engine::SceneObject> pineTreePrefab;
    std::shared_ptr<engine::Mesh> sharedMeshBush;
    engine::Ref<engine::SceneObject> bushPrefab;
    std::shared_ptr<engine::Mesh> sharedMeshPineBush;
    engine::Ref<engine::SceneObject> pineBushPrefab;
    std::shared_ptr<engine::Mesh> sharedMeshGrassMeadow;
    engine::Ref<engine::SceneObject> grassMeadowPrefab;
    std::shared_ptr<engine::Mesh> sharedMeshArbustoForest;
    engine::Ref<engine::SceneObject> arbustoForestPrefab;

    void Generate();
    void Delete();

    void Update() override;
};

enum class VegetationStuck { None = 0, Far = 1, Near = 2 };
const char* VegetationStuckName(VegetationStuck state);

// On a moving body: told when it runs into foliage.
class VegetationDetection : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> _rigidBody;
    VegetationStuck stuckState = VegetationStuck::None;

    void OnCreate() override;
    void OnVegetationDetected(VegetationStuck stuckType);
};

// A trigger volume that reports foliage ("treeLeaves") entering it.
class VegetationDetectionCollider : public engine::Component, public engine::ITriggerListener {
public:
    VegetationStuck stuckType = VegetationStuck::None;
    engine::Ref<VegetationDetection> vegetationDetection;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Tarsel
