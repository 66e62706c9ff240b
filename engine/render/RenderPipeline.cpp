/*
 * Collects the meshes drawn from code and turns them into the frame's draw list. While a camera's
 * listeners run, DrawMesh appends straight to the list being built; at other times it queues the
 * draw, and OnFrameEnd gives a copy to each camera that sees its layer.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <utility>

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

bool Sees(const Camera& camera, int layer) {
    // The range test comes first because it keeps the shift inside 32 bits; layer 3 tests mask bit
    // 8.
    return layer >= 0 && layer < 32 && (camera.cullingMask & (1 << layer)) != 0;
}

}  // namespace

void RenderPipeline::DrawMesh(std::shared_ptr<const Mesh> mesh, const Matrix4x4& matrix,
                              std::shared_ptr<Material> material, int layer) {
    if (!mesh) {
        return;
    }
    MeshDraw draw{std::move(mesh), matrix, std::move(material), layer, current_};
    if (current_ != nullptr) {
        if (Sees(*current_, layer)) {
            rendering_.push_back(std::move(draw));
        }
        return;
    }
    pending_.push_back(std::move(draw));
}

void RenderPipeline::OnFrameEnd() {
    std::vector<Camera*> cameras;
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (camera->isActiveAndEnabled()) {
            cameras.push_back(camera);
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // The queue is emptied even when no camera is active, so a pending draw is offered to one
    // frame only.
    std::vector<MeshDraw> pending = std::exchange(pending_, {});
    rendering_.clear();
    for (Camera* camera : cameras) {
        Ref<Camera> alive = camera;
        current_ = camera;
        beginCameraRendering.Invoke(*camera);
        current_ = nullptr;
        // A listener may have destroyed the camera.
        if (!alive) {
            continue;
        }
        for (const MeshDraw& draw : pending) {
            if (Sees(*camera, draw.layer)) {
                // Each camera needs its own entry: a draw seen by two cameras appears twice in the
                // frame.
                MeshDraw copy = draw;
                copy.camera = camera;
                rendering_.push_back(std::move(copy));
            }
        }
    }
    frame_ = std::exchange(rendering_, {});
}

}  // namespace engine
