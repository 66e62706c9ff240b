#pragma once

#include "engine/core/EnumNames.h"

namespace engine {
class RenderPipelineAsset;
}

namespace Tarsel {

ENGINE_ENUM(RenderPipeline, "Tarsel.RenderPipeline", URP, HDRP, BuiltIn)

// Which render pipeline the configured settings asset belongs to.
class RenderPipelineUtils {
public:
    static RenderPipeline GetCurrentPipeline();
    // The configured asset when it is a universal-pipeline one, else none.
    static engine::RenderPipelineAsset* GetURPAsset();
};

}  // namespace Tarsel
