#include "engine/render/GraphicsSettings.h"

#include <utility>

#include "engine/core/World.h"

namespace engine {

namespace {

struct State {
    std::shared_ptr<RenderPipelineAsset> asset;
    int qualityLevel = 2;
    bool fog = false;
    float lodBias = 1.0f;
};

WorldLocal<State> g_state;

}  // namespace

RenderPipelineAsset* GraphicsSettings::renderPipelineAsset() {
    return g_state->asset.get();
}

void GraphicsSettings::SetRenderPipelineAsset(std::shared_ptr<RenderPipelineAsset> asset) {
    g_state->asset = std::move(asset);
}

int GraphicsSettings::qualityLevel() {
    return g_state->qualityLevel;
}

void GraphicsSettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    g_state->qualityLevel = level;
}

float GraphicsSettings::lodBias() {
    return g_state->lodBias;
}

void GraphicsSettings::SetLodBias(float bias) {
    g_state->lodBias = bias;
}

bool GraphicsSettings::fog() {
    return g_state->fog;
}

void GraphicsSettings::SetFog(bool fog) {
    g_state->fog = fog;
}

}  // namespace engine
