#pragma once

#include "engine/math/Vector3.h"

namespace Tarsel {

// The formulas of the aerodynamic launch that do not depend on a club's state: ball speed and
// spin from the head's speed and the spin loft, the speed help, the ground-first penalty and the
// direction helpers. Angles in degrees, speeds in m/s, masses in kg.
class LaunchMath {
public:
    static constexpr float kMphToMs = 0.4470389f;
    static constexpr float kMsToMph = 2.2369418f;
    static constexpr float kRadPerSecToRpm = 9.549296f;

    // The direction d flattened and raised (or lowered, a < 0) by a degrees.
    static engine::Vector3 GetDirectionForAngle(const engine::Vector3& d, float a);
    // v turned about the vertical axis; a positive turn takes +z towards +x.
    static engine::Vector3 TurnAboutUp(const engine::Vector3& v, float degrees);
    static engine::Vector3 Flat(const engine::Vector3& v) { return {v.x, 0.0f, v.z}; }

    // Ball speed off a head of mass headMass (kg) at headSpeed with that spin loft.
    static float BallSpeed(float headSpeed, float spinLoft, float ballMass, float headMass,
                           float cor);
    // Spin rate (rad/s) per m/s of head speed at that spin loft; none without loft, and the
    // value of 70 degrees beyond it.
    static float SpinCoefficient(float spinLoft);
    // The head speed after the speed help: percent of 100 keeps it, less scales it down, more
    // maps the real range [minReal, h] onto [minReal, maxHead] and caps at 1.05 maxHead.
    static float SpeedHelp(float speed, float percent, float minRealSpeed, float maxRealSpeed,
                           float maxClubHeadSpeed);
    // The measured head speed that the help turns into `helped`; NaN when no speed does.
    static float SpeedBeforeHelp(float helped, float percent, float minRealSpeed,
                                 float maxRealSpeed, float maxClubHeadSpeed);
    // Factor on the head speed when the attack climbs past maxGood degrees (the ground was hit
    // first); on a tee both limits are higher.
    static float GroundFirstPenalty(float attack, float maxGood, float maxBad, float maxPenalty,
                                    bool onTee);
};

}  // namespace Tarsel
