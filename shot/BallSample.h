#pragma once

#include "shot/BallStateBase.h"

namespace Tarsel {

// The bare ball a shot planner fills with a copy of the played ball's state.
class BallSample : public BallStateBase {};

}  // namespace Tarsel
