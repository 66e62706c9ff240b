#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "course/PlaneConform.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"

namespace engine {
class RenderTexture;
class Shader;
}  // namespace engine

namespace Tarsel {

// A projected shadow: an orthographic light camera renders the casters, white where nothing is,
// into a texture that the object's projector lays onto the terrain alone.
class ShadowProjector : public engine::Component {
public:
    static constexpr int kShadowTextureSize = 1024;
    static constexpr const char* kShadowTexProperty = "_ShadowTex";
    static constexpr const char* kReplacementTag = "RenderType";

    engine::Ref<engine::Projector> _projector;
    engine::Ref<engine::Camera> _lightCamera;
    std::shared_ptr<engine::RenderTexture> _shadowTex;
    engine::Ref<engine::Camera> _mainCamera;
    std::vector<engine::Ref<engine::Renderer>> _shadowCasterList;
    float boundsOffset = 1.0f;
    std::shared_ptr<engine::Shader> shadowReplaceShader;
    // The name of the layer the shadow falls on (the scene's ground).
    std::string terrainLayer = "Terrain";

    void Start() override;

private:
    void SetUpLightCamera();
};

// The lighter form on a light camera's own object: it only gives its camera the replacement
// shader.
class shadowProjector : public engine::Component {
public:
    std::shared_ptr<engine::Shader> shadowReplaceShader;
    engine::Ref<PlaneConform> shadow;
    engine::Ref<engine::Camera> _lightCamera;

    void Start() override;
};

// Fits an orthographic light camera around what must cast shadows: the main camera's view or a
// box.
class ShadowUtils {
public:
    static void SetLightCamera(const engine::Camera& mainCamera, engine::Camera& lightCamera);
    static void SetLightCamera(const engine::Bounds& bounds, engine::Camera& lightCamera);

private:
    // Steps shared by both fits, once the light camera stands at the corners' centre.
    static void Fit(engine::Camera& lightCamera);

    static std::array<engine::Vector3, 8>& Corners();
};

}  // namespace Tarsel
