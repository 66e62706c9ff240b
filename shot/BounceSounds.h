#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// The sound of a bounce, chosen by the ball's lie.
class BounceSounds : public engine::Component {
public:
    void PlaySound() { ++played; }

    int played = 0;
};

}  // namespace Tarsel
