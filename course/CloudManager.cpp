/*
 * Draws the child clouds by hand, once for each camera that begins rendering. OnEnable collects
 * the children and subscribes to the pipeline's camera event, DrawFor shifts the manager for that
 * camera and submits the meshes, and OnDisable drops the subscription.
 */
#include "course/CloudManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"

namespace Tarsel {

void CloudManager::TakeClouds() {
    transform().SetLocalScale(engine::Vector3::one() * scale);
    _clouds.clear();
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::Transform* child = transform().GetChild(i);
        Cloud cloud;
        cloud.T = child;
        cloud.Matrix = child->localToWorldMatrix();
        if (auto* filter = child->gameObject().GetComponent<engine::MeshFilter>()) {
            cloud.Mesh = filter->sharedMesh();
        }
        if (auto* renderer = child->gameObject().GetComponent<engine::Renderer>()) {
            renderer->SetEnabled(false);
        }
        _clouds.push_back(std::move(cloud));
    }
}

void CloudManager::OnEnable() {
    TakeClouds();
    engine::Ref<CloudManager> self = this;
    rendering_ = engine::RenderPipeline::Of(engine::World::Current())
                     .beginCameraRendering.Subscribe([self](engine::Camera& camera) {
                         // The closure holds a reference to the manager, tested here before use in
                         // case the manager is gone when the event fires.
                         if (self) {
                             self->DrawFor(camera);
                         }
                     });
}

void CloudManager::OnDisable() {
    rendering_.Reset();
}

void CloudManager::DrawFor(engine::Camera& camera) {
    // With scale 0.1, a camera moving 100 takes the clouds 90 along, so they appear to pass by
    // only 10.
    transform().SetPosition(camera.transform().position() * (1.0f - scale));
    engine::Log::Info("Rendering " + std::to_string(_clouds.size()) +
                      " clouds for camera:" + camera.gameObject().name());
    auto& pipeline = engine::RenderPipeline::Of(engine::World::Current());
    for (const Cloud& cloud : _clouds) {
        if (cloud.T && cloud.Mesh) {
            // The matrix is read afresh because the manager has just moved for this camera; the
            // one stored by TakeClouds predates that move.
            pipeline.DrawMesh(cloud.Mesh, cloud.T->localToWorldMatrix(), material, kCloudLayer);
        }
    }
}

}  // namespace Tarsel
