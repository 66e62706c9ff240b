/*
 * Picks the object, material or camera settings that suit the current render pipeline. The first
 * two fill the base's list and let SelectIndex call back into Select.
 */
#include "platform/PipelineSelectors.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "platform/RenderPipeline.h"

namespace Tarsel {

void PipelineObjectSelector::OnCreate() {
    // The pipeline's enum value is used as the index, so this order must match the enum's.
    objects = {URP, HDRP};
    SelectIndex(static_cast<int>(RenderPipelineUtils::GetCurrentPipeline()));
}

void PipelineMaterialSelector::OnCreate() {
    objects = {URP, HDRP};
    SelectIndex(static_cast<int>(RenderPipelineUtils::GetCurrentPipeline()));
}

void PipelineMaterialSelector::Select(std::shared_ptr<engine::Material>& material) {
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (renderer == nullptr) {
        return;
    }
    // A local list is edited, so the change reaches the renderer only through SetMaterials.
    auto materials = renderer->materials();
    if (slot < 0 || static_cast<std::size_t>(slot) >= materials.size()) {
        engine::Log::Error("Object for index " + std::to_string(slot) + " not set");
        return;
    }
    materials[static_cast<std::size_t>(slot)] = material;
    renderer->SetMaterials(std::move(materials));
}

void PipelineCameraDataSelector::OnEnable() {
    if (RenderPipelineUtils::GetCurrentPipeline() == RenderPipeline::HDRP) {
        return;
    }
    if (auto* data = GetComponent<engine::HighDefinitionCameraData>()) {
        data->SetEnabled(false);
    }
}

}  // namespace Tarsel
