#include "shot/BallStopper.h"

namespace Tarsel {

void BallStopper::Freeze() {
    freeze = true;
    stopped = true;
    frozenPosition = transform().position();
}

}  // namespace Tarsel
