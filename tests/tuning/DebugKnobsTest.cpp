/*
 * Checks the weather and putting panels by calling their setters as the controls would and reading
 * the weather or the green's material afterwards. Values go in as players know them and come out
 * in the game's own units.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/ui/Text.h"
#include "shot/WeatherManager.h"
#include "shot/tuning/DebugPutt.h"
#include "shot/tuning/DebugWeather.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

class DebugKnobs : public testing_support::WorldTest {};

TEST_F(DebugKnobs, TheWeatherPanelTakesThePlayersUnitsAndShowsTheDensity) {
    auto& weather = Create("Weather").AddComponent<WeatherManager>();
    auto& panel = Create("Panel").AddComponent<DebugWeather>();
    panel.txtAirDensity = &Create("Density").AddComponent<engine::Text>();
    // Feet in, metres kept: 5249.344 x 0.3048 = 1600.
    panel.SetAltitude(5249.344f);
    EXPECT_NEAR(weather.altitude, 1600.0f, 0.01f);
    EXPECT_EQ(panel.txtAirDensity->text(), "0.98");
    panel.SetHumidity(30.0f);
    EXPECT_FLOAT_EQ(weather.humidity, 0.3f);
    // Colder air is denser, so the 0.98 shown at this altitude rises above 1.
    panel.SetTemperature(0.0f);
    EXPECT_GT(weather.cachedAirDensity, 1.0f);
    panel.SetTurfHumidity(50.0f);
    EXPECT_FLOAT_EQ(weather.turfHumidity, 0.5f);
    // 20 mph entered: half of it blows, along +x turned by the direction alone.
    panel.SetWindSpeed(20.0f);
    // 20 mph is about 8.94 m/s, and half of that is 4.47.
    EXPECT_NEAR(weather.windVelocity.x, 4.470389f, 1e-4f);
    // A turn of -90 degrees about the vertical takes +x to +z, leaving nothing along x.
    panel.SetWindDirection(-90.0f);
    EXPECT_NEAR(weather.windVelocity.z, 4.470389f, 1e-4f);
    EXPECT_NEAR(weather.windVelocity.x, 0.0f, 1e-4f);
}

TEST_F(DebugKnobs, TheGreenSpeedOfTenIsTheStimpmetersAndZeroIsRefused) {
    auto& panel = Create("Panel").AddComponent<DebugPutt>();
    panel.puttingSurface = &Create("Green").AddComponent<engine::BoxCollider>();
    panel.SetGreenSpeed(10.0f);
    EXPECT_NEAR(panel.puttingSurface->sharedMaterial()->dynamicFriction, 0.0576f, 1e-6f);
    panel.SetGreenSpeed(0.0f);
    // The refused zero leaves the friction from speed 10. Dynamic friction was read above and
    // static here, so both are covered.
    EXPECT_NEAR(panel.puttingSurface->sharedMaterial()->staticFriction, 0.0576f, 1e-6f);
    EXPECT_TRUE(log().Contains("DebugPutt: a green speed of 0 is refused"));
}

}  // namespace
