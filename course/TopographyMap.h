#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// Hands the height range of a terrain mesh to the material that colours it by height.
class TopographyMap : public engine::Component {
public:
    engine::Ref<engine::SceneObject> topography;

    void OnEnable() override;
};

}  // namespace Tarsel
