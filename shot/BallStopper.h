#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

// Holds the ball still once it rests.
class BallStopper : public engine::Component {
public:
    bool freeze = false;
    engine::Vector3 frozenPosition;

    // Keeps the ball where it is now, with zero velocities.
    void Freeze();
    // Stops the ball's motion.
    void StopEnable() { stopped = true; }

    bool stopped = false;
};

}  // namespace Tarsel
