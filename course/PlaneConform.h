#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Mesh;
}

namespace Tarsel {

// Drapes its object's own mesh over the ground: each vertex is dropped along the object's down
// axis onto what lies below it (a shadow, a marker, a panel's title).
class PlaneConform : public engine::Component {
public:
    int layerMask = 0;
    float maxHeight = 10.0f;
    float offset = 0.0f;
    bool conformOnEnable = true;
    bool conformOnUpdate = true;
    bool recalculateBounds = true;
    bool recalculateNormals = true;
    bool firstTime = true;

    void Conform();
    // The object's own copy of its mesh (made on first use, so that shared meshes stay flat).
    std::shared_ptr<engine::Mesh> MeshInstance();

    void OnEnable() override;
    void LateUpdate() override;

private:
    std::shared_ptr<engine::Mesh> instance_;
};

}  // namespace Tarsel
