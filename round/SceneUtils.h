#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// Scene wiring (controls, animations) that stops the ball where it is.
class SceneUtils : public engine::Component {
public:
    // The ball in its stopped state, held still.
    void StopBall();
};

}  // namespace Tarsel
