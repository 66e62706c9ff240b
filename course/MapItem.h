#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Transform;
}

namespace Tarsel {

// A ball marker of the course map: it grows and throws its shadow aside while the ball climbs.
class MapItem : public engine::Component {
public:
    // The marker's picture; its image colour is the marker's colour.
    engine::Ref<engine::Transform> scalingObject;
    engine::Ref<engine::Transform> shadowObject;
    // Ball height (display height unit) at which the marker is largest.
    float maxHeight = 40.0f;
    float maxScale = 2.0f;
    // Shadow offset scale, in map units.
    float maxShadowDistance = 20.0f;

    // `height` in the display height unit.
    void SetHeight(float height);
    // The colour of the picture's image; white without one.
    engine::Color GetColor() const;
};

}  // namespace Tarsel
