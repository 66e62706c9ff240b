/*
 * Renders shadow casters from a light camera into a texture that a projector lays on the terrain,
 * and fits light cameras around a view or a box. At start the projector is looked up first,
 * because building the light camera copies its size and hands the texture to its material. The
 * fitting helpers share one corner array: each SetLightCamera overload fills all eight corners and
 * centres the camera, then Fit sizes the camera from them. Fit keeps the light's rotation, so that
 * must be set beforehand.
 */
#include "course/ShadowProjector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace Tarsel {

void ShadowProjector::Start() {
    _projector = GetComponent<engine::Projector>();
    if (engine::SceneObject* main =
            engine::SceneObject::FindWithTag(engine::Camera::kMainCameraTag)) {
        _mainCamera = main->GetComponent<engine::Camera>();
    }
    if (!_lightCamera) {
        SetUpLightCamera();
    }
}

void ShadowProjector::SetUpLightCamera() {
    const int terrain = engine::LayerMask::NameToLayer(terrainLayer);
    // A missing layer gives a negative index, which must not be shifted, so the mask becomes 0.
    // Layer 8 gives 256: the camera then draws everything except that layer, and the projector
    // ignores everything except it.
    const int terrainMask = terrain >= 0 ? 1 << terrain : 0;
    auto& camera = gameObject().AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.cullingMask = ~terrainMask;
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    if (_projector) {
        camera.orthographicSize = _projector->orthographicSize;
    }
    _shadowTex = std::make_shared<engine::RenderTexture>(kShadowTextureSize, kShadowTextureSize, 0,
                                                         engine::RenderTextureFormat::ARGB32);
    _shadowTex->filterMode = engine::FilterMode::Bilinear;
    _shadowTex->wrapMode = engine::TextureWrapMode::Clamp;
    camera.targetTexture = _shadowTex;
    camera.pixelWidth = kShadowTextureSize;
    camera.pixelHeight = kShadowTextureSize;
    camera.SetReplacementShader(shadowReplaceShader, kReplacementTag);
    // Stored before the projector check, so the light camera is kept even when there is nothing to
    // project with.
    _lightCamera = &camera;
    if (!_projector) {
        engine::Log::Warning("ShadowProjector on " + gameObject().name() +
                             " has no projector: the shadow falls nowhere");
        return;
    }
    if (_projector->material) {
        _projector->material->SetTexture(kShadowTexProperty, _shadowTex);
    }
    // Without a terrain layer there is nothing for the shadow to fall on.
    _projector->ignoreLayers = ~terrainMask;
}

void shadowProjector::Start() {
    _lightCamera = GetComponent<engine::Camera>();
    if (_lightCamera) {
        _lightCamera->SetReplacementShader(shadowReplaceShader, ShadowProjector::kReplacementTag);
    }
}

// Each thread has its own array, and its contents last only until the next SetLightCamera call on
// that thread.
std::array<engine::Vector3, 8>& ShadowUtils::Corners() {
    static thread_local std::array<engine::Vector3, 8> corners;
    return corners;
}

void ShadowUtils::SetLightCamera(const engine::Camera& mainCamera, engine::Camera& lightCamera) {
    // Half the view's height at distance 1. A 90 degree field of view gives 1, so at distance 10
    // the corners lie 10 above and below the axis, and 10 times the aspect to each side.
    const float h = std::tan(mainCamera.fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    const float a = mainCamera.aspect();
    const float n = mainCamera.nearClipPlane;
    const float f = mainCamera.farClipPlane;
    const engine::Transform& view = mainCamera.transform();
    std::array<engine::Vector3, 8>& corners = Corners();
    int i = 0;
    for (const float d : {n, f}) {
        for (const float sx : {-1.0f, 1.0f}) {
            for (const float sy : {-1.0f, 1.0f}) {
                corners[static_cast<std::size_t>(i++)] =
                    view.TransformPoint(engine::Vector3(sx * a * h * d, sy * h * d, d));
            }
        }
    }
    engine::Vector3 nearCentre;
    engine::Vector3 farCentre;
    // Relies on the fill order above: the near plane's corners are 0 to 3 and the far plane's are
    // 4 to 7.
    for (std::size_t c = 0; c < 4; ++c) {
        nearCentre += corners[c] * 0.25f;
        farCentre += corners[c + 4] * 0.25f;
    }
    lightCamera.transform().SetPosition((nearCentre + farCentre) * 0.5f);
    Fit(lightCamera);
}

void ShadowUtils::SetLightCamera(const engine::Bounds& bounds, engine::Camera& lightCamera) {
    std::array<engine::Vector3, 8>& corners = Corners();
    const engine::Vector3 lo = bounds.min();
    const engine::Vector3 hi = bounds.max();
    int i = 0;
    for (const float x : {lo.x, hi.x}) {
        for (const float y : {lo.y, hi.y}) {
            for (const float z : {lo.z, hi.z}) {
                corners[static_cast<std::size_t>(i++)] = engine::Vector3(x, y, z);
            }
        }
    }
    // The camera must be moved before Fit, which measures the corners in the camera's local space.
    lightCamera.transform().SetPosition(bounds.center);
    Fit(lightCamera);
}

void ShadowUtils::Fit(engine::Camera& lightCamera) {
    engine::Transform& light = lightCamera.transform();
    float x = 0.0f;
    float y = 0.0f;
    float zMin = 0.0f;
    float zMax = 0.0f;
    bool first = true;
    for (const engine::Vector3& corner : Corners()) {
        const engine::Vector3 local = light.InverseTransformPoint(corner);
        x = std::max(x, std::abs(local.x));
        y = std::max(y, std::abs(local.y));
        // The first corner seeds both depths. Starting from 0 would stretch the range when all
        // corners lie behind the camera: for depths -9 to -3 the far plane would end at 9 instead
        // of 6.
        zMin = first ? local.z : std::min(zMin, local.z);
        zMax = first ? local.z : std::max(zMax, local.z);
        first = false;
    }
    // Backs the camera up until the nearest corner is at depth 0, since the near plane is 0.
    // Depths -4 to 6 move it back 4 and put the far plane at 10; the sideways extents don't
    // change.
    if (zMin < 0.0f) {
        light.SetPosition(light.position() - light.forward() * std::abs(zMin));
        zMax -= zMin;
    }
    lightCamera.orthographic = true;
    // Corners that are flat in the light's view give a height of 0, so the aspect is left alone
    // rather than divided by zero.
    if (y > 0.0f) {
        lightCamera.SetAspect(x / y);
    }
    lightCamera.orthographicSize = y;
    lightCamera.nearClipPlane = 0.0f;
    lightCamera.farClipPlane = std::abs(zMax);
}

}  // namespace Tarsel
