#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

// Keeps a marker the same apparent size from a reference (the main camera by default): beyond
// `minDistanceToBeVisible` it is shown and scaled with the distance, never below `minScale`;
// nearer it is hidden.
class AdaptiveSize : public engine::Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    engine::Ref<engine::Transform> referenceTransform;
    engine::Ref<engine::SceneObject> visibleObject;
    float minDistanceToBeVisible = 0.0f;
    float distanceFactor = 1.0f;
    float minScale = 0.2f;

    void OnEnable() override;
    void LateUpdate() override { Adapt(); }

private:
    void Adapt();
};

}  // namespace Tarsel
