#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace Tarsel {

// The putting surface's speed on a debug panel.
class DebugPutt : public engine::Component {
public:
    engine::Ref<engine::Collider> puttingSurface;

    // Friction 0.576 / n; a reading of 0 or less is refused.
    void SetGreenSpeed(float n);
};

}  // namespace Tarsel
