#pragma once

#include "shot/TurfZone.h"
#include "tools/ShotToolOptions.h"

namespace Tarsel::Tools {

// What one swing on the range gave: the launch as the club measured it, the flight and the rest.
struct ShotResult {
    bool struck = false;
    // The flight model that flew the shot: "arcade" or "aerodynamic".
    const char* model = "aerodynamic";
    bool rested = false;
    float clubMph = 0.0f;
    float attackDeg = 0.0f;
    float dynamicLoftDeg = 0.0f;
    float ballMph = 0.0f;
    float launchDeg = 0.0f;
    float spinRpm = 0.0f;
    float spinAxisDeg = 0.0f;
    // Metres: highest point above the ground, where it first landed and where it rested, from
    // where it was struck; sideways at rest, positive to the right.
    float apex = 0.0f;
    float carry = 0.0f;
    // Where the ball said at the hit that it would first come down, from where it was struck.
    float predictedCarry = 0.0f;
    float total = 0.0f;
    float side = 0.0f;
    // kg/m^3 of the air the shot flew in.
    float airDensity = 0.0f;
    // Seconds from the strike to the rest.
    float flightSeconds = 0.0f;
    float rollSeconds = 0.0f;
    TurfZone restLie = TurfZone::Fairway;
};

// A practice range in a world of its own: a flat fairway of the course kit, a ball resting on it,
// a club model of the chosen id in a hand swung by a script towards +z, and a round that passes
// the stroke to the ball.
class ShotRange {
public:
    static ShotResult Play(const ShotToolOptions& options);
};

}  // namespace Tarsel::Tools
