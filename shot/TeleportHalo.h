#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
class Renderer;
class Transform;
}  // namespace engine

namespace Tarsel {

// The rings that mark the teleport target: each sinks by `speed` a frame, widening, and starts
// again at the top, fading in near the ground. The halo grows with its distance from the
// headset, up to `maxScale`, and turns grey while the target is snapped to the ball.
class TeleportHalo : public engine::Component {
public:
    static constexpr float kMinScale = 0.05f;
    static constexpr const char* kColorProperty = "_BaseColor";
    static constexpr engine::Color kHighLightColor{0.75f, 0.75f, 0.75f, 1.0f};

    std::vector<engine::Ref<engine::Transform>> circles;
    float speed = 0.05f;
    float initialPosY = 1.0f;
    float maxScale = 0.2f;
    float scaleDistance = 3.0f;
    bool highLight = false;
    engine::Ref<engine::Renderer> baseHalo;
    // Taken at start: each ring's own material, the base's, and the first ring's colour.
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::shared_ptr<engine::Material> baseMaterial;
    engine::Color baseColor{1.0f, 1.0f, 1.0f, 1.0f};

    void Start() override;
    void Update() override;
};

}  // namespace Tarsel
