#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

class BallState;

// Values kept with a scene for trying shots by hand; it does nothing by itself.
class BallTest : public engine::Component {
public:
    engine::Vector3 position;
    float speed = 0.0f;
    float bSpin = 0.0f;
    bool lift = false;
    engine::Ref<BallState> ball;
};

}  // namespace Tarsel
