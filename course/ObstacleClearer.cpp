/*
 * Hides what stands between the camera and the watched objects. Each pass undoes the previous one
 * through RestoreChanged, then Check rebuilds a pyramid-shaped volume with its tip at the camera
 * and tests nearby colliders against it. What Check switches off is recorded in hidden_ and
 * disabled_, and those lists are what the next pass restores from, so changes made during a pass
 * have to go through Hide and Disable.
 */
#include "course/ObstacleClearer.h"

#include <algorithm>
#include <memory>

#include "core/TransformUtil.h"
#include "engine/core/Behaviours.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"

namespace Tarsel {

namespace {

constexpr const char* kTrunkName = "Trunk";

// Falls back on the object tagged MainCamera; the result is null when there is neither, and
// callers have to test for it.
engine::Transform* MainCameraTransform() {
    if (engine::Camera* camera = engine::Camera::main()) {
        return &camera->transform();
    }
    engine::SceneObject* tagged = engine::SceneObject::FindWithTag("MainCamera");
    return tagged != nullptr ? &tagged->transform() : nullptr;
}

engine::Collider* TrunkCollider(engine::SceneObject& object) {
    engine::Transform* trunk = TransformUtil::RecursiveFindChild(object.transform(), kTrunkName);
    return trunk != nullptr ? trunk->gameObject().GetComponent<engine::Collider>() : nullptr;
}

}  // namespace

// A null or empty source leaves the present mask as it is.
void ArrayMask::SetMask(const ArrayMask* other) {
    if (other != nullptr && !other->mask.empty()) {
        mask = other->mask;
    }
}

// The eye is brought into this object's local space because mesh vertices are local; without a
// camera the tip falls on the object's origin.
engine::Vector3 ObstacleClearerMesh::CalculateFirstVertex() const {
    engine::Transform* eye = MainCameraTransform();
    return eye != nullptr ? transform().InverseTransformPoint(eye->position())
                          : engine::Vector3::zero();
}

// Vertex 0 is the eye and 1 to 4 are the base corners, so entry 0 of verticesTransforms is not
// read. Corners are taken as local positions, which match the mesh's space when they are direct
// children of this object. A missing corner stays at the origin.
void ObstacleClearerMesh::CalculateMesh() {
    vertices.assign(5, engine::Vector3::zero());
    vertices[0] = CalculateFirstVertex();
    for (std::size_t i = 1; i < 5; ++i) {
        if (i < verticesTransforms.size() && verticesTransforms[i]) {
            vertices[i] = verticesTransforms[i]->localPosition();
        }
    }
    uvs.assign(5, engine::Vector2(0.0f, 1.0f));
    // Four sides from the eye, then the base in two triangles.
    triangles = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 3, 2, 1, 4, 3, 1};
    auto mesh = std::make_shared<engine::Mesh>("ObstacleClearer");
    mesh->SetVertices(vertices);
    mesh->SetTriangles(std::vector<int>(triangles.begin(), triangles.end()));
    mesh->Optimize();
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    if (auto* filter = GetComponent<engine::MeshFilter>()) {
        filter->SetSharedMesh(mesh);
    }
    if (auto* collider = GetComponent<engine::MeshCollider>()) {
        collider->SetSharedMesh(mesh);
    }
}

void ObstacleClearerMesh::RecalculateMeshCollider(
    const std::shared_ptr<const engine::MeshGeometrySource>& mesh) {
    bool convex = true;
    if (auto* old = GetComponent<engine::MeshCollider>()) {
        // Read before the old collider is destroyed, so that the new one keeps its setting; with
        // no old collider it is convex.
        convex = old->convex();
        engine::Destroyer::DestroyComponentNow(*old);
    }
    auto& collider = gameObject().AddComponent<engine::MeshCollider>();
    collider.SetConvex(convex);
    collider.SetSharedMesh(mesh);
}

void ObstacleClearerMesh::EnableRenderer(engine::SceneObject& object, bool enable) {
    ObstacleClearer::EnableRenderer(object, enable);
}

void ObstacleClearerMesh::EnableTrunks(engine::SceneObject& object, bool enable) {
    if (engine::Collider* trunk = TrunkCollider(object)) {
        trunk->SetEnabled(enable);
    }
}

void ObstacleClearer::EnableRenderer(engine::SceneObject& object, bool enable) {
    // A renderer on the object itself is switched alone; children are searched only when there is
    // none. The trunk's collider follows in both cases.
    if (auto* own = object.GetComponent<engine::Renderer>()) {
        own->SetEnabled(enable);
    } else {
        for (engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>(true)) {
            renderer->SetEnabled(enable);
        }
    }
    if (engine::Collider* trunk = TrunkCollider(object)) {
        trunk->SetEnabled(enable);
    }
}

void ObstacleClearer::Update() {
    if (clearOnUpdate) {
        CheckObstacles();
    }
}

void ObstacleClearer::CheckObstacles() {
    // Has to come first, so that an object no longer in the way shows again.
    RestoreChanged();
    auto tagged = [](const std::string& tag) {
        return tag.empty() ? std::vector<engine::SceneObject*>{}
                           : engine::SceneObject::FindGameObjectsWithTag(tag);
    };
    Check(tagged(tagToCheck));
    GolfManager* gm = GolfManager::instance();
    const bool afterFirstRound =
        gm != nullptr && gm->IsClassic() && gm->turnManager && !gm->turnManager->IsFirstTurn();
    if (forceNext || afterFirstRound) {
        // The request lasts for a single pass.
        forceNext = false;
        Check(tagged(kPublicityTag));
    }
}

void ObstacleClearer::RestoreChanged() {
    for (const auto& object : hidden_) {
        if (object) {
            EnableRenderer(*object, true);
        }
    }
    for (const auto& collider : disabled_) {
        if (collider) {
            collider->SetEnabled(true);
        }
    }
    hidden_.clear();
    disabled_.clear();
}

void ObstacleClearer::Hide(engine::SceneObject& object) {
    EnableRenderer(object, false);
    hidden_.emplace_back(&object);
}

void ObstacleClearer::Disable(engine::Collider& collider) {
    // Only a collider found enabled is recorded, so the disabled_ list does not turn on one that
    // was already off.
    if (collider.enabled()) {
        collider.SetEnabled(false);
        disabled_.emplace_back(&collider);
    }
}

// The given objects are only switched back on here; what gets hidden is found by layer, whether or
// not it is in the list.
void ObstacleClearer::Check(const std::vector<engine::SceneObject*>& objects) {
    for (engine::SceneObject* object : objects) {
        EnableRenderer(*object, true);
        if (auto* collider = object->GetComponent<engine::Collider>()) {
            collider->SetEnabled(true);
        }
    }
    if (!obstacleClearerMesh) {
        return;
    }
    obstacleClearerMesh->gameObject().SetActive(true);
    // Rebuilt on each call because the tip follows the camera.
    obstacleClearerMesh->CalculateMesh();
    auto* volume = obstacleClearerMesh->GetComponent<engine::MeshCollider>();
    engine::Transform* eye = MainCameraTransform();
    if (volume != nullptr) {
        const engine::Transform& v = volume->transform();
        for (std::size_t i = 0; i < objectsToClear.size(); ++i) {
            // An empty slot watches the camera itself. The index also selects the radius and the
            // mask entry, so the lists have to keep the same order.
            engine::Transform* watched = objectsToClear[i] ? objectsToClear[i].get() : eye;
            if (watched == nullptr) {
                continue;
            }
            const float r = i < radiusList.size() ? radiusList[i] : radius;
            for (engine::Collider* other :
                 engine::Physics::OverlapSphere(watched->position(), r, obstaclesMask)) {
                if (other == volume) {
                    continue;
                }
                engine::Vector3 direction;
                float distance = 0.0f;
                const engine::Transform& o = other->transform();
                // The sphere only gathers candidates; this test decides whether one really reaches
                // into the volume.
                if (!engine::Physics::ComputePenetration(*volume, v.position(), v.rotation(),
                                                         *other, o.position(), o.rotation(),
                                                         direction, distance)) {
                    continue;
                }
                engine::SceneObject& obstacle = other->gameObject();
                const auto* mask = obstacle.GetComponent<ArrayMask>();
                // An obstacle without a mask is hidden for every watched object. With the mask
                // {true, false} it is hidden for index 0 but not for 1, nor for 2, which lies past
                // the end. Its collider is disabled in each case.
                if (mask == nullptr || (i < mask->mask.size() && mask->mask[i])) {
                    Hide(obstacle);
                }
                Disable(*other);
            }
        }
    }
    // In course play what stands close on the line to the hole goes too; its colliders stay.
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->IsClassic() || !gm->hole || eye == nullptr) {
        return;
    }
    const engine::Vector3 from = eye->position();
    const engine::Vector3 d = (gm->hole->transform().position() - from).normalized();
    // No direction is left when the camera is at the hole, so there is no line to cast along.
    if (d == engine::Vector3::zero()) {
        return;
    }
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from, d, hit, kCourseRayLength, obstaclesMask) &&
        hit.collider != nullptr) {
        Hide(hit.collider->gameObject());
    }
    // Casts along the same stretch from its far end back to the camera, which can find a second
    // object beyond the first ray's single hit.
    if (engine::Physics::Raycast(from + d * kCourseRayLength, -d, hit, kCourseRayLength,
                                 obstaclesMask) &&
        hit.collider != nullptr) {
        Hide(hit.collider->gameObject());
    }
}

}  // namespace Tarsel
