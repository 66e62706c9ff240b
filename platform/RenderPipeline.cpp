/*
 * Reads the project's render-pipeline asset and sorts it by kind; with no asset configured, the
 * answer is the built-in pipeline.
 */
#include "platform/RenderPipeline.h"

#include "engine/render/GraphicsSettings.h"

namespace Tarsel {

RenderPipeline RenderPipelineUtils::GetCurrentPipeline() {
    const engine::RenderPipelineAsset* asset = engine::GraphicsSettings::renderPipelineAsset();
    if (asset == nullptr) {
        return RenderPipeline::BuiltIn;
    }
    switch (asset->kind()) {
        case engine::RenderPipelineAsset::Kind::Universal:
            return RenderPipeline::URP;
        case engine::RenderPipelineAsset::Kind::HighDefinition:
            return RenderPipeline::HDRP;
        // A pipeline of another kind is reported as BuiltIn too, so that answer alone does not
        // prove that no asset is configured.
        case engine::RenderPipelineAsset::Kind::Other:
            break;
    }
    return RenderPipeline::BuiltIn;
}

engine::RenderPipelineAsset* RenderPipelineUtils::GetURPAsset() {
    engine::RenderPipelineAsset* asset = engine::GraphicsSettings::renderPipelineAsset();
    return asset != nullptr && asset->kind() == engine::RenderPipelineAsset::Kind::Universal
               ? asset
               : nullptr;
}

}  // namespace Tarsel
