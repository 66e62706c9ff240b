#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Tarsel {

// A blob of four sprites lying on the floor under a moving object, fading with its height. It
// lives at the top of the scene while its container is active, goes back under the container
// while that is inactive, and ends with it.
class SpriteShadow : public engine::Component {
public:
    static constexpr std::int32_t maxFramesToHide = 3;
    static constexpr float kRayLift = 1.0f;
    static constexpr float kRayLength = 99.0f;

    engine::Ref<engine::Transform> origin;
    engine::Ref<engine::Transform> container;
    int floorLayer = 0;
    float floorMargin = 0.005f;
    float intensity = 1.0f;
    float maxDistance = 0.0f;
    std::array<engine::Ref<engine::SpriteRenderer>, 4> renderers;
    std::array<engine::Gradient, 4> rendererGradient;
    engine::Ref<engine::Transform> referenceTransform;
    std::int32_t framesToHide = 0;

    // Colours the sprites for a height `distance` above the floor.
    void ShowShadow(float distance);

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

private:
    bool hadContainer_ = false;
};

}  // namespace Tarsel
