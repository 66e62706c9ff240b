#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class MeshCollider;
class MeshGeometrySource;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

// Which of the clearer's watched objects an obstacle is hidden for (same index); an obstacle
// without one is hidden for all of them.
class ArrayMask : public engine::Component {
public:
    std::vector<bool> mask;

    // Takes a copy of the other's mask when it has one.
    void SetMask(const ArrayMask* other);
};

// The clearing volume: a pyramid from the player's eye to four base points.
class ObstacleClearerMesh : public engine::Component {
public:
    // Entries 1 to 4 are the base points (by their local positions); entry 0 is not read.
    std::vector<engine::Ref<engine::Transform>> verticesTransforms;
    engine::Ref<engine::Transform> firstVertex;
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<engine::Transform> frameTransform;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    std::vector<std::int32_t> triangles;

    // Rebuilds the volume from the eye and the base points into the mesh filter and collider.
    void CalculateMesh();
    // The main camera's position in this object's local space.
    engine::Vector3 CalculateFirstVertex() const;
    void RecalculateMeshCollider(const std::shared_ptr<const engine::MeshGeometrySource>& mesh);
    static void EnableRenderer(engine::SceneObject& object, bool enable);
    static void EnableTrunks(engine::SceneObject& object, bool enable);
};

// Hides the scenery standing between the player's eyes and what the player must see (the play
// panel, the ball, the hole) and switches its colliders off until the next check.
//
// Each check first undoes exactly what the previous one changed, tagged or not: an untagged tree
// would otherwise keep its collider off for good and balls would fly through it.
class ObstacleClearer : public engine::Component {
public:
    static constexpr float kCourseRayLength = 8.0f;
    static constexpr const char* kPublicityTag = "publicity";

    std::string tagToCheck;
    int obstaclesMask = 0;
    float radius = 1.0f;
    bool clearOnUpdate = false;
    // An empty entry stands for the main camera.
    std::vector<engine::Ref<engine::Transform>> objectsToClear;
    std::vector<float> radiusList;
    bool forceNext = false;
    engine::Ref<ObstacleClearerMesh> obstacleClearerMesh;

    void CheckObstacles();
    // The object's own renderer, or its children's when it has none, and the collider of its
    // first descendant named "Trunk".
    static void EnableRenderer(engine::SceneObject& object, bool enable);

    void Update() override;

private:
    void Check(const std::vector<engine::SceneObject*>& objects);
    void Hide(engine::SceneObject& object);
    void Disable(engine::Collider& collider);
    void RestoreChanged();

    std::vector<engine::Ref<engine::SceneObject>> hidden_;
    std::vector<engine::Ref<engine::Collider>> disabled_;
};

}  // namespace Tarsel
