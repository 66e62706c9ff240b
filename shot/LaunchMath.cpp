/*
 * Computes launch directions, speeds and spin from the arguments alone, with no stored state.
 * SpeedHelp turns a measured head speed into a helped one through straight pieces, and
 * SpeedBeforeHelp inverts it: by division up to 100 percent, by bisection above that.
 */
#include "shot/LaunchMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace Tarsel {

using engine::Vector3;

Vector3 LaunchMath::GetDirectionForAngle(const Vector3& d, float a) {
    const Vector3 n = Flat(d).normalized();
    if (a > 0.0f) {
        // Slerp between two perpendicular unit vectors sweeps 90 degrees, so a / 90 is the share
        // that raises by a degrees: 30 degrees is a third of the way.
        return Vector3::Slerp(n, Vector3::up(), a / 90.0f);
    }
    if (a < 0.0f) {
        return Vector3::Slerp(n, Vector3::down(), -a / 90.0f);
    }
    return n;
}

Vector3 LaunchMath::TurnAboutUp(const Vector3& v, float degrees) {
    return engine::Quaternion::AngleAxis(degrees, Vector3::up()) * v;
}

float LaunchMath::BallSpeed(float headSpeed, float spinLoft, float ballMass, float headMass,
                            float cor) {
    const float mph = kMsToMph * headSpeed;
    // This is the impact of a moving head on a resting ball, reduced by the cosine of 0.7 times
    // the spin loft. A 0.2 kg head at 45 m/s, a 0.046 kg ball, cor 0.83 and no loft give about 67
    // m/s.
    return std::cos(0.7f * spinLoft * engine::Mathf::Deg2Rad) * (cor + 1.0f) * (headMass * mph) /
           (ballMass + headMass) * kMphToMs;
}

float LaunchMath::SpinCoefficient(float spinLoft) {
    if (spinLoft <= 0.0f) {
        return 0.0f;
    }
    const float x = std::min(spinLoft, 70.0f);
    return 9.0f *
           (0.0019519f + x * (0.0143137f + x * (0.0034536f + x * (-0.0000719f + x * 0.00000046f))));
}

float LaunchMath::SpeedHelp(float s, float percent, float minRealSpeed, float maxRealSpeed,
                            float maxClubHeadSpeed) {
    const float k = percent / 100.0f;
    if (k <= 1.0f) {
        return k * s;
    }
    const auto map = [](float a, float b, float lo, float hi, float x) {
        return a + (b - a) * (x - lo) / (hi - lo);
    };
    // h is the measured speed that earns the full head speed. It slides from maxClubHeadSpeed at
    // 100 percent to maxRealSpeed at 160: with 30 and 50 as the two maxima, 130 percent gives 40.
    const float h = map(maxRealSpeed, maxClubHeadSpeed, 1.6f, 1.0f, k);
    const float lo = std::min(minRealSpeed, maxRealSpeed);
    if (s <= lo) {
        return s;
    }
    // With lo 10, h 40 and a maximum of 50, a speed of 25 becomes 30.
    if (s < h) {
        return map(lo, maxClubHeadSpeed, lo, h, s);
    }
    if (s < 2.0f * h) {
        return map(maxClubHeadSpeed, 1.05f * maxClubHeadSpeed, h, 2.0f * h, s);
    }
    return 1.05f * maxClubHeadSpeed;
}

float LaunchMath::SpeedBeforeHelp(float helped, float percent, float minRealSpeed,
                                  float maxRealSpeed, float maxClubHeadSpeed) {
    const float k = percent / 100.0f;
    if (k <= 0.0f || helped < 0.0f) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (k <= 1.0f) {
        return helped / k;
    }
    // The help never lowers a speed and rises with it: search its rising part.
    const auto help = [&](float s) {
        return SpeedHelp(s, percent, minRealSpeed, maxRealSpeed, maxClubHeadSpeed);
    };
    float lo = 0.0f;
    float hi = std::max(helped, 1.0f);
    // Doubling looks for an upper bound. A target above the help's cap never gets one, so the
    // search gives up with NaN once hi has passed 1e4.
    while (help(hi) < helped) {
        if (hi > 1e4f) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        hi *= 2.0f;
    }
    // Every halving keeps help(hi) at or above the target, which is why hi is returned and not lo.
    for (int i = 0; i < 60; ++i) {
        const float mid = 0.5f * (lo + hi);
        (help(mid) < helped ? lo : hi) = mid;
    }
    return hi;
}

float LaunchMath::GroundFirstPenalty(float attack, float maxGood, float maxBad, float maxPenalty,
                                     bool onTee) {
    if (onTee) {
        maxGood += 7.0f;
        maxBad += 10.0f;
    }
    if (attack <= maxGood) {
        return 1.0f;
    }
    // The two early returns leave only attacks above maxGood and up to maxBad for the ramp, so its
    // divisor is above zero.
    if (attack > maxBad) {
        return 1.0f - maxPenalty;
    }
    const float f = 1.0f - (attack - maxGood) / (maxBad - maxGood) * maxPenalty;
    return f * f;
}

}  // namespace Tarsel
