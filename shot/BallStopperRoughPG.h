#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "shot/BallState.h"

namespace Tarsel {

// The putting-green game's rough: a ball that has left the green and moves away from the hole is
// braked hard. Enabled by the ball only in that game.
class BallStopperRoughPG : public engine::Component {
public:
    // Share of the speed kept per referenceStep of game time. The brake acts in fixed steps and
    // scales with their length, so its strength is the same at any frame rate and time scale.
    float decayFactor = 0.7f;
    static constexpr float referenceStep = 0.02f;
    engine::Ref<BallState> ballState;
    engine::Ref<engine::Rigidbody> rb;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace Tarsel
