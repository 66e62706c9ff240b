#pragma once

#include <memory>

namespace engine {

// The render pipeline's settings asset: which pipeline it configures and, for the universal
// one, the scale of the eye buffers.
class RenderPipelineAsset {
public:
    enum class Kind { Universal, HighDefinition, Other };

    explicit RenderPipelineAsset(Kind kind) : kind_(kind) {}
    Kind kind() const { return kind_; }

    float renderScale = 1.0f;
    // Whether the cameras render a depth texture that materials may sample (the sea's shore
    // blend reads it).
    bool supportsCameraDepthTexture = true;

private:
    Kind kind_;
};

// The current world's graphics settings: the configured pipeline asset (none: the built-in
// pipeline) and the quality level.
class GraphicsSettings {
public:
    static RenderPipelineAsset* renderPipelineAsset();
    static void SetRenderPipelineAsset(std::shared_ptr<RenderPipelineAsset> asset);

    static int qualityLevel();
    // `applyExpensiveChanges` is kept for the caller's intent: nothing is drawn here.
    static void SetQualityLevel(int level, bool applyExpensiveChanges);

    // The level-of-detail bias: greater keeps the finer models farther away (1 by default).
    static float lodBias();
    static void SetLodBias(float bias);

    // Whether the scene is drawn with distance fog.
    static bool fog();
    static void SetFog(bool fog);
};

}  // namespace engine
