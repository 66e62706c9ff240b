/*
 * Turns a wind speed and direction into a world-space vector and derives air density from the
 * weather fields. North is read only when the wind is set, so a stored wind keeps the north of
 * that moment until it is set again.
 */
#include "shot/WeatherManager.h"

#include <cmath>

#include "course/CourseUtils.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "round/GolfManager.h"

namespace Tarsel {

void WeatherManager::SetWindVelocity(float speed, float direction) {
    windVelocity = engine::Quaternion::Euler(0.0f, GetNorth() + direction, 0.0f) *
                   engine::Vector3::right() * speed;
}

float WeatherManager::GetNorth() const {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->IsClassic()) {
        return 0.0f;
    }
    // The cast drops any fraction before the 90 is taken off: 120.7 gives 30.
    const int orientation = static_cast<int>(CourseUtils::GetNorthOrientation());
    return static_cast<float>(orientation - 90);
}

float WeatherManager::GetAirDensity(bool update) {
    // Tested ahead of the cache, so a forced density wins even over `update` and leaves the kept
    // value alone.
    if (forcedAirDensity != 0.0f) {
        return forcedAirDensity;
    }
    if (cacheIsValid && !update) {
        return cachedAirDensity;
    }
    // With the defaults, T0 is 301.4 K, the vapour pressure about 1150 Pa and the density about
    // 1.11.
    const double T0 = GetTemperatureAtSeaLevel();
    const double t0 = T0 - 273.15;
    // Tetens: saturation vapour pressure in hectopascals.
    const double es = 6.1078 * std::pow(10.0, 7.5 * t0 / (t0 + 237.3));
    const double pv = humidity * es * 100.0;
    const double r = 1.0 - L * altitude / T0;
    const double density =
        (pv * std::pow(r, kVapourExponent) * Mv + (p0 - pv) * std::pow(r, kDryExponent) * Md) /
        (R * T0);
    cachedAirDensity = static_cast<float>(density);
    cacheIsValid = true;
    return cachedAirDensity;
}

float WeatherManager::GetTemperatureAtSeaLevel() const {
    return temperature + 273.15f + L * altitude;
}

void WeatherManager::GetRandomWind(float& speed, float& direction) const {
    engine::Random& random = world().random();
    speed = random.Range(0.0f, kMaxRandomWind);
    direction = random.Range(-180.0f, 180.0f);
}

}  // namespace Tarsel
