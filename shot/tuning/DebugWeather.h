#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Tarsel {

// The weather's knobs on a debug panel, each applied at once: the air in the player's units
// (degrees Celsius, percent, feet) with the density it gives, the turf's wetness and a wind.
class DebugWeather : public engine::Component {
public:
    engine::Ref<engine::Text> txtAirDensity;

    void SetTemperature(float celsius);
    void SetHumidity(float percent);
    void SetAltitude(float feet);
    void SetTurfHumidity(float percent);
    // Half the entered speed blows: the panel's wind is a gentle one.
    void SetWindSpeed(float mph);
    void SetWindDirection(float degrees);

    // m/s and degrees of the panel's wind.
    float windSpeed = 0.0f;
    float windDirection = 0.0f;

private:
    void ShowDensity();
    void ApplyWind();
};

}  // namespace Tarsel
