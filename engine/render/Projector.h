#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Lays its material onto what lies in its frustum along its object's forward axis, except the
// layers it ignores (decals, projected shadows).
class Projector : public Component {
public:
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    bool orthographic = false;
    float orthographicSize = 10.0f;
    // Layers the projection does not fall on.
    int ignoreLayers = 0;
    std::shared_ptr<Material> material;

    // Whether an object on `layer` receives the projection.
    bool Receives(int layer) const {
        return layer >= 0 && layer < 32 && (ignoreLayers & (1 << layer)) == 0;
    }
};

}  // namespace engine
