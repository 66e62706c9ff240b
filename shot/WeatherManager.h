#pragma once

#include "core/SingletonComponent.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

// The weather of the game in play: the wind in world space, and the air and turf that the
// flight and the roll read. The air density is computed once and kept; a tuning change takes
// effect when a caller asks with `update`.
class WeatherManager : public SingletonComponent<WeatherManager> {
public:
    // The density formula's constants: gas constant, molar masses of dry air and water vapour,
    // temperature lapse rate, sea-level pressure and gravity.
    static constexpr float R = 8.31447f;
    static constexpr float Md = 0.0289644f;
    static constexpr float Mv = 0.018016f;
    static constexpr float L = 0.0065f;
    static constexpr float p0 = 101325.0f;
    static constexpr float g = 9.80665f;
    // g M / (R L) - 1 for dry air and for water vapour.
    static constexpr float kDryExponent = 4.255781f;
    static constexpr float kVapourExponent = 2.2691216f;
    // 20 mph: the strongest wind the game draws for itself.
    static constexpr float kMaxRandomWind = 8.940778f;

    // Degrees Celsius at the course, metres above the sea, relative humidity 0..1.
    float temperature = 25.0f;
    float altitude = 500.0f;
    float humidity = 0.3f;
    // Metres per second, horizontal.
    engine::Vector3 windVelocity;
    // When not 0, the density used as it is (kg/m^3).
    float forcedAirDensity = 0.0f;
    // Wetness of the turf, 0..1: wet turf stops a rolling ball sooner.
    float turfHumidity = 0.0f;
    float cachedAirDensity = 0.0f;
    bool cacheIsValid = false;

    // The world right axis turned about up by north plus `direction` degrees, times `speed`.
    void SetWindVelocity(float speed, float direction);
    // Degrees: in course play the current hole's orientation less 90, else 0.
    float GetNorth() const;
    // kg/m^3 of the course's air; the kept value unless `update`.
    float GetAirDensity(bool update);
    // Kelvin.
    float GetTemperatureAtSeaLevel() const;
    // A speed up to 20 mph and a direction from -180 to 180 degrees.
    void GetRandomWind(float& speed, float& direction) const;
};

}  // namespace Tarsel
