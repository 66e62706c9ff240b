#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "shot/BallState.h"

namespace Tarsel {

// Turns the ball's visible rotation with the distance it travels, so that its markings roll with
// it. The physical spin lives in the flight models, so the body's own angular velocity is dropped.
class BallRoll : public engine::Component {
public:
    // Scale of the visible rotation.
    float factor = 1.0f;
    // The ball's sphere radius times its scale along x, taken when the component starts.
    float radius = 0.0f;
    float perimeter = 0.0f;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<BallState> bs;
    engine::Quaternion lastRotation = engine::Quaternion::identity();

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace Tarsel
