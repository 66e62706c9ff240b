/*
 * Conform casts one ray per vertex and writes the hit heights back into a private mesh copy. It
 * runs on enabling and in LateUpdate, each under its own switch. Enabling also sets firstTime,
 * which makes the next pass refresh bounds and normals whatever their switches say.
 */
#include "course/PlaneConform.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace Tarsel {

std::shared_ptr<engine::Mesh> PlaneConform::MeshInstance() {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh()) {
        return nullptr;
    }
    // Also true when another mesh has been put on the filter since: that one is then copied in
    // turn.
    if (instance_ != filter->sharedMesh()) {
        instance_ = std::make_shared<engine::Mesh>(*filter->sharedMesh());
        filter->SetSharedMesh(instance_);
    }
    return instance_;
}

void PlaneConform::Conform() {
    const std::shared_ptr<engine::Mesh> mesh = MeshInstance();
    if (!mesh) {
        return;
    }
    std::vector<engine::Vector3> vertices = mesh->vertices();
    const float raised = transform().localPosition().y + maxHeight;
    const engine::Vector3 down = -transform().up();
    for (engine::Vector3& v : vertices) {
        // Each pass starts from the raised height, so repeated passes do not build on one another.
        // A vertex whose ray hits nothing stays there.
        v.y = raised;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(transform().TransformPoint(v), down, hit,
                                     engine::Mathf::Infinity, layerMask)) {
            v.y = transform().InverseTransformPoint(hit.point).y + offset;
        }
    }
    mesh->SetVertices(std::move(vertices));
    if (recalculateBounds || firstTime) {
        mesh->RecalculateBounds();
    }
    if (recalculateNormals || firstTime) {
        mesh->RecalculateNormals();
    }
    firstTime = false;
}

void PlaneConform::OnEnable() {
    firstTime = true;
    if (conformOnEnable) {
        Conform();
    }
}

void PlaneConform::LateUpdate() {
    if (conformOnUpdate) {
        Conform();
    }
}

}  // namespace Tarsel
