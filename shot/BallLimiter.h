#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "shot/BallState.h"

namespace Tarsel {

// Keeps the ball from sinking into or falling through the terrain: every fixed step it lifts a
// ball that has sunk into the terrain back on top, and it sets a stopped ball one ball radius above
// the surface below it.
class BallLimiter : public engine::Component {
public:
    // Layers of the terrain.
    int terrainMask = -1;
    // Height of the ball's centre above the surface when set on it.
    float groundThreshold = 0.0215f;
    float minVerticalPos = -30.0f;
    bool checkOverTerrain = true;
    // The ball; found on the limiter's own object when not set.
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<BallState> ballState;

    void FixedUpdate() override;

    // With checkIfUnder, only a ball at (or below) a surface tagged "terrain" is set on it;
    // without, the surface straight below the ball is used when the first one is not terrain.
    void SetUponTerrain(bool checkIfUnder);
    // Puts the ball at y + groundThreshold unless it is within 0.01 m of that already.
    void SetUponTerrain(float y);
    // Nothing of the terrain lies below the ball.
    bool IsUnderTerrain() const;

private:
    engine::Rigidbody* Body();
    BallState* Ball();
};

}  // namespace Tarsel
