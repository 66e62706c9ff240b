/*
 * Writes each value entered on the panel into the shared WeatherManager, converting units on the
 * way. The setters for the air then show the density again, which the turf's humidity does not do.
 * Wind speed and direction are kept here, so a change to either one reapplies both as one vector.
 */
#include "shot/tuning/DebugWeather.h"

#include "engine/core/Format.h"
#include "engine/math/Quaternion.h"
#include "shot/WeatherManager.h"

namespace Tarsel {

namespace {

constexpr float kMphToMs = 0.4470389f;
constexpr float kFeetToMetres = 0.3048f;

}  // namespace

void DebugWeather::ShowDensity() {
    WeatherManager* weather = WeatherManager::instance();
    if (weather == nullptr) {
        return;
    }
    // The setters write their field before calling ShowDensity, so the density is asked for with
    // the new value in place.
    const float density = weather->GetAirDensity(true);
    if (txtAirDensity) {
        txtAirDensity->SetText(engine::Format("{0:0.00}", density));
    }
}

void DebugWeather::SetTemperature(float celsius) {
    if (WeatherManager* weather = WeatherManager::instance()) {
        weather->temperature = celsius;
    }
    ShowDensity();
}

void DebugWeather::SetHumidity(float percent) {
    if (WeatherManager* weather = WeatherManager::instance()) {
        weather->humidity = percent / 100.0f;
    }
    ShowDensity();
}

void DebugWeather::SetAltitude(float feet) {
    if (WeatherManager* weather = WeatherManager::instance()) {
        weather->altitude = feet * kFeetToMetres;
    }
    ShowDensity();
}

void DebugWeather::SetTurfHumidity(float percent) {
    if (WeatherManager* weather = WeatherManager::instance()) {
        weather->turfHumidity = percent / 100.0f;
    }
}

void DebugWeather::SetWindSpeed(float mph) {
    // An entry of 10 mph becomes 10 * 0.4470389 * 0.5, about 2.24 m/s.
    windSpeed = mph * kMphToMs * 0.5f;
    ApplyWind();
}

void DebugWeather::SetWindDirection(float degrees) {
    windDirection = degrees;
    ApplyWind();
}

void DebugWeather::ApplyWind() {
    // The panel's wind ignores the hole's north: it is turned from the world's right axis.
    if (WeatherManager* weather = WeatherManager::instance()) {
        // Direction 0 blows along the right axis itself. The turn is about y alone, so the wind
        // has no vertical part.
        weather->windVelocity = engine::Quaternion::Euler(0.0f, windDirection, 0.0f) *
                                engine::Vector3::right() * windSpeed;
    }
}

}  // namespace Tarsel
