#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

// Scatters grass tufts over the object's 10 x 10 plane (scaled by its transform) where the
// first surface below is the wanted one: at start and from its "generate grass" button.
class GrassGenerator : public engine::Component {
public:
    static constexpr float kPlaneSize = 10.0f;
    static constexpr const char* kButtonCaption = "generate grass";
    static constexpr engine::Rect kButtonRect{10.0f, 30.0f, 100.0f, 30.0f};

    engine::Ref<engine::Transform> parentObject;
    engine::Ref<engine::SceneObject> grassPrefab;
    int terrainMask = 0;
    int layerMask = 0;
    std::string surfaceTag;
    int numSprouts = 0;
    bool randomRotation = true;

    // The tufts made by one pass.
    int Generate();

    void Start() override;
    void Update() override;
};

}  // namespace Tarsel
