#pragma once

#include "engine/net/Record.h"

namespace Tarsel {

// The wind of a course as the weather service sends it. A new record is calm air.
struct WeatherInfo {
    // Metres per second.
    float windSpeed = 0.0f;
    // Degrees towards which the wind blows, from the course's north of the current hole.
    float windDirection = 0.0f;
};
ENGINE_RECORD(WeatherInfo, windSpeed, windDirection);

}  // namespace Tarsel
