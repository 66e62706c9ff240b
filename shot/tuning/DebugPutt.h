#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "shot/Club.h"

namespace Tarsel {

// The putting surface's speed on a debug panel.
class DebugPutt : public engine::Component {
public:
    engine::Ref<engine::Collider> puttingSurface;
    // The putter the force knob drives; the selected club when not set.
    engine::Ref<Club> putter;

    // Friction 0.576 / n; a reading of 0 or less is refused.
    void SetGreenSpeed(float n);
    // A tracked (six degrees of freedom) controller sets the club's force itself; otherwise the
    // knob's 0..5 maps onto the putter's force up to 80.
    void SetForce(float n);
};

}  // namespace Tarsel
