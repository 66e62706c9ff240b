#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// The physical ball of the aerodynamic model.
class BallSpecs : public engine::Component {
public:
    // Kilograms; the rigid body's mass in the aerodynamic model.
    float mass = 0.0459f;
    // Metres.
    float radius = 0.02135f;
};

}  // namespace Tarsel
