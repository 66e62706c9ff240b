#pragma once

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "shot/BallState.h"

namespace Tarsel {

// The green-speed calibration rig: a ball rolled off a ramp onto a flat green whose friction is
// set from a stimpmeter reading; the distance it rolls, in feet, is what a stimpmeter on that
// green would read.
class Stimpmeter : public SingletonComponent<Stimpmeter> {
public:
    // The reading of the green (feet a stimpmeter ball rolls).
    float speed = 10.0f;
    // The friction of a green of reading 10.
    float referenceFriction = 0.0576f;
    // Metres to feet.
    float conversion = 3.28084f;
    // The speed the ramp gives the ball, taken again at each ground contact (m/s).
    float landingSpeed = 1.83f;
    engine::Ref<BallState> ball;
    engine::Ref<engine::Text> txtDistance;
    engine::Ref<engine::Collider> terrain;
    engine::Vector3 startPosition;

    void Start() override;
    void Update() override;

    // The green's friction for the reading; a reading of 0 or less is refused.
    void UpdateFriction();
    // The ball back at the top of the ramp and rolled again.
    void Reset();
    // The ball on the green's start line, at rest.
    void SetDown();
    // Feet from the foot of the ramp.
    float Distance() const;
};

}  // namespace Tarsel
