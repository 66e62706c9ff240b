/*
 * Checks the weather from three sides: the air density worked out by WeatherManager, the wind it
 * holds once a game starts, and the wind record fetched by WeatherDB. The density tests set fields
 * on one component and ask for the result, with or without a fresh calculation. The wind tests
 * start whole games and read the velocity from the manager's instance. The service tests script a
 * loopback server, step until the callback arrives, and then check the values, the log and the
 * number of calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/Response.h"
#include "engine/core/SceneObject.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "shot/WeatherDB.h"
#include "shot/WeatherManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ServicesFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

class AirDensity : public testing_support::WorldTest {
protected:
    // Creates the component on first use and returns the same one afterwards, so fields set by one
    // case stay set for the next unless it overwrites them.
    WeatherManager& Weather() {
        if (weather_ == nullptr) {
            weather_ = &Create("Weather").AddComponent<WeatherManager>();
        }
        return *weather_;
    }
    WeatherManager* weather_ = nullptr;
};

TEST_F(AirDensity, FollowsTemperatureAltitudeAndHumidity) {
    struct Case {
        const char* name;
        float temperature, altitude, humidity;
        float density;
    };
    // Dry air at 0 degrees C at the sea is p0 Md / (R 273.15).
    const float dryAtZero = WeatherManager::p0 * WeatherManager::Md / (WeatherManager::R * 273.15f);
    // At sea level dry air thins in proportion to absolute temperature: 1.2922 * 273.15 / 288.15
    // is about 1.225, the value at 15 C. The cases share one component, so the density is asked
    // for with true; otherwise the first result would be returned for all of them.
    for (const Case c : {Case{"the default weather", 25.0f, 500.0f, 0.3f, 1.1137f},
                         Case{"dry air at the sea at 0 C", 0.0f, 0.0f, 0.0f, dryAtZero},
                         Case{"dry air at 15 C at the sea", 15.0f, 0.0f, 0.0f, 1.2250f},
                         Case{"a mile high", 25.0f, 1600.0f, 0.3f, 0.9830f}}) {
        WeatherManager& w = Weather();
        w.temperature = c.temperature;
        w.altitude = c.altitude;
        w.humidity = c.humidity;
        EXPECT_NEAR(w.GetAirDensity(true), c.density, 5e-4f) << c.name;
    }
    // The second case is computed from the manager's own constants, so it would still pass if one
    // of them were wrong. This pins their combination to a plain number.
    EXPECT_NEAR(dryAtZero, 1.2922f, 1e-4f);
}

TEST_F(AirDensity, MoistAirIsLighterThanDryAir) {
    WeatherManager& w = Weather();
    // Starts far above any density of air, so the first humidity passes and each later one must be
    // strictly lighter than the one before. Water vapour weighs less than the dry air it
    // displaces.
    float previous = 10.0f;
    for (const float humidity : {0.0f, 0.3f, 0.6f, 1.0f}) {
        w.humidity = humidity;
        const float density = w.GetAirDensity(true);
        EXPECT_LT(density, previous) << humidity;
        previous = density;
    }
}

TEST_F(AirDensity, IsKeptUntilAskedAgainAndAForcedOneLeavesTheCacheAlone) {
    WeatherManager& w = Weather();
    EXPECT_FALSE(w.cacheIsValid);
    // A forced density is returned whatever the argument. The -40 degrees would give a clearly
    // different result if the calculation ran, and the cache must stay invalid so that the forced
    // value does not outlive the forcing.
    w.forcedAirDensity = 1.2f;
    w.temperature = -40.0f;
    EXPECT_EQ(w.GetAirDensity(false), 1.2f);
    EXPECT_EQ(w.GetAirDensity(true), 1.2f);
    EXPECT_FALSE(w.cacheIsValid);

    // Zero means that nothing is forced, so the next call has to calculate even with false,
    // because no valid cache exists yet.
    w.forcedAirDensity = 0.0f;
    w.temperature = 25.0f;
    const float first = w.GetAirDensity(false);
    EXPECT_TRUE(w.cacheIsValid);
    // Changing a field does not invalidate the cache: false still returns the old density. Asking
    // with true recalculates and also stores the result, which the following call with false gets
    // back.
    w.temperature = 0.0f;
    EXPECT_EQ(w.GetAirDensity(false), first);
    const float colder = w.GetAirDensity(true);
    EXPECT_GT(colder, first);
    EXPECT_EQ(w.GetAirDensity(false), colder);
    // The sea is warmer than the place itself by 0.0065 degrees a metre: at 0 C and the default
    // 500 m that adds 3.25, giving 276.4 K.
    EXPECT_NEAR(w.GetTemperatureAtSeaLevel(), 273.15f + 0.0065f * 500.0f, 1e-3f);
}

TEST_F(AirDensity, ARandomWindIsAtMostTwentyMphFromAnyDirection) {
    WeatherManager& w = Weather();
    for (int i = 0; i < 200; ++i) {
        // Both start values lie outside the accepted ranges, so an output that was never written
        // fails the test.
        float speed = -1.0f;
        float direction = 1000.0f;
        w.GetRandomWind(speed, direction);
        EXPECT_GE(speed, 0.0f);
        EXPECT_LE(speed, 8.940778f);
        EXPECT_GE(direction, -180.0f);
        EXPECT_LE(direction, 180.0f);
    }
}

// The wind of a game as the round sets it when the game starts.
class GameWind : public golftest::GameFixture {
protected:
    // Starts a game with the given wind and returns the velocity the manager then holds. The
    // orientation goes to each hole, so the result does not depend on which one the game opens
    // with.
    Vector3 WindOf(ScoreType type, int orientation, float speed, float direction) {
        auto game = MakeGame(type, GameMode::Practice);
        for (HolesInfo& hole : game->holesInfo) {
            hole.orientation = orientation;
        }
        game->windSpeed = speed;
        game->windDirection = direction;
        EXPECT_TRUE(StartGame(game));
        return WeatherManager::instance()->windVelocity;
    }
};

TEST_F(GameWind, IsTurnedByTheHolesNorthInCoursePlayAndByTheDirectionElsewhere) {
    struct Case {
        const char* name;
        ScoreType type;
        int orientation;
        float direction;
        Vector3 along;
    };
    // The rows all fit one rule: the wind's heading, turned from +z towards +x, is north + 90 +
    // direction. A course with orientation 90 has north at 0, so direction 0 heads 90 degrees,
    // along +x. On the range north is 0, so direction -90 heads 0 degrees, along +z.
    for (const Case c :
         {Case{"course, orientation 0, direction 0", ScoreType::Classic, 0, 0.0f, {0, 0, 1}},
          Case{"course, orientation 90, direction 0", ScoreType::Classic, 90, 0.0f, {1, 0, 0}},
          Case{"course, orientation 0, direction 90", ScoreType::Classic, 0, 90.0f, {1, 0, 0}},
          Case{"range, direction 0", ScoreType::Distance, 0, 0.0f, {1, 0, 0}},
          Case{"range, direction -90", ScoreType::Distance, 0, -90.0f, {0, 0, 1}}}) {
        const Vector3 wind = WindOf(c.type, c.orientation, 3.0f, c.direction);
        EXPECT_NEAR(wind.x, 3.0f * c.along.x, 1e-4f) << c.name;
        EXPECT_NEAR(wind.y, 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(wind.z, 3.0f * c.along.z, 1e-4f) << c.name;
        EXPECT_EQ(WeatherManager::instance()->GetNorth(),
                  c.type == ScoreType::Classic ? static_cast<float>(c.orientation - 90) : 0.0f)
            << c.name;
    }
}

constexpr const char* kWeather = "/services/weatherGetInfo.php";

class WeatherService : public golftest::ServicesFixture {
protected:
    struct Outcome {
        int calls = 0;
        Response response;
        WeatherInfo info;
    };

    // Uses the overload whose callback also receives the response. The lambda writes to a local by
    // reference, so the stepping has to happen before the function returns.
    Outcome Ask(const std::string& course) {
        Outcome outcome;
        WeatherDB::GetInfo(course, [&](const Response& r, const WeatherInfo& info) {
            ++outcome.calls;
            outcome.response = r;
            outcome.info = info;
        });
        StepUntil([&] { return outcome.calls > 0; });
        // Stepping on after the first callback gives a second one time to arrive and be counted.
        Step(90);
        return outcome;
    }
};

TEST_F(WeatherService, IsAskedForTheScenesWind) {
    server().Script(kWeather,
                    golftest::LoopbackReply::Json(Ok(R"({"windSpeed":4.5,"windDirection":-30})")));
    std::optional<WeatherInfo> heard;
    // The lambda's single parameter selects the overload that passes on the wind alone, without
    // the response.
    WeatherDB::GetInfo("ForestClassic", [&](const WeatherInfo& info) { heard = info; });
    StepUntil([&] { return heard.has_value(); });
    EXPECT_EQ(heard->windSpeed, 4.5f);
    EXPECT_EQ(heard->windDirection, -30.0f);
    const auto requests = server().RequestsTo(kWeather);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Field("course"), "ForestClassic");
}

TEST_F(WeatherService, AnUnusableReplyGivesCalmAirWithALogLineAndOneCallback) {
    struct Case {
        const char* name;
        std::string reply;
        int status;
        // The refusal's reason; a record of the wrong shape is refused by the client itself.
        const char* line;
        bool readByClient = false;
    };
    // An empty line means that no log text is checked for that case. The number 1e300 is valid
    // JSON but far above the largest float, about 3.4e38, so it fails while being read, before the
    // range check.
    const std::vector<Case> cases{
        {"a service error", Refused("no weather"), 200, ""},
        {"a server fault", "oops", 500, ""},
        {"no record", Ok("null"), 200, "there is no record"},
        {"no wind speed", Ok(R"({"windDirection":10})"), 200, "windSpeed is missing"},
        {"a wind speed that is text", Ok(R"({"windSpeed":"5","windDirection":10})"), 200,
         "PayloadReadError: WeatherInfo.windSpeed", true},
        {"a wind speed past any float", Ok(R"({"windSpeed":1e300,"windDirection":10})"), 200,
         "PayloadReadError: WeatherInfo.windSpeed", true},
        {"a negative wind", Ok(R"({"windSpeed":-1,"windDirection":10})"), 200,
         "windSpeed -1 is outside 0 to 50 m/s"},
        {"a hurricane", Ok(R"({"windSpeed":50.5,"windDirection":10})"), 200,
         "windSpeed 50.5 is outside 0 to 50 m/s"},
        {"no direction", Ok(R"({"windSpeed":5})"), 200, "windDirection is missing"},
        {"a direction past any float", Ok(R"({"windSpeed":5,"windDirection":-1e300})"), 200,
         "PayloadReadError: WeatherInfo.windDirection", true},
    };
    for (const Case& c : cases) {
        server().Script(kWeather, golftest::LoopbackReply::Json(c.reply, c.status));
        std::optional<WeatherInfo> calm;
        int calls = 0;
        WeatherDB::GetInfo("ForestDR", [&](const WeatherInfo& info) {
            ++calls;
            calm = info;
        });
        StepUntil([&] { return calls > 0; }, 3000);
        Step(90);
        // A failure must call back exactly once, with zero wind, so that a caller waiting for the
        // weather can go on.
        EXPECT_EQ(calls, 1) << c.name;
        ASSERT_TRUE(calm.has_value()) << c.name;
        EXPECT_EQ(calm->windSpeed, 0.0f) << c.name;
        EXPECT_EQ(calm->windDirection, 0.0f) << c.name;
        // Records the client cannot read log its own error, without the refusal prefix that the
        // range and presence checks put in front of their reason.
        if (c.readByClient) {
            EXPECT_TRUE(Logged(c.line)) << c.name;
        } else if (*c.line != '\0') {
            EXPECT_TRUE(
                Logged(std::string("Refused the weather of \"ForestDR\", calm air: ") + c.line))
                << c.name;
        }
    }
}

TEST_F(WeatherService, ARefusedRecordReachesTheRawCallerAsAnError) {
    // This record lacks a direction too, yet the details have to name the bad speed.
    server().Script(kWeather, golftest::LoopbackReply::Json(Ok(R"({"windSpeed":-3})")));
    const Outcome outcome = Ask("ForestDR");
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.response.IsOk());
    EXPECT_EQ(outcome.info.windSpeed, 0.0f);
    EXPECT_NE(outcome.response.details.find("windSpeed -3"), std::string::npos)
        << outcome.response.details;
}

TEST_F(WeatherService, TheLimitsThemselvesAreUsableAndTheCheckStandsAlone) {
    // Both ends of the speed range are accepted. The direction has no such range: 720 passes, as
    // it only has to be a finite number.
    for (const char* record :
         {R"({"windSpeed":0,"windDirection":-180})", R"({"windSpeed":50,"windDirection":720})"}) {
        EXPECT_EQ(WeatherDB::CheckWeatherInfo(record), std::nullopt) << record;
    }
    // Records that never pass the client's typed reading are refused here too.
    EXPECT_EQ(WeatherDB::CheckWeatherInfo(R"({"windSpeed":"5","windDirection":1})"),
              "windSpeed is not a number");
    EXPECT_EQ(WeatherDB::CheckWeatherInfo(R"({"windSpeed":1e300,"windDirection":1})"),
              "windSpeed is not a finite number");
    EXPECT_EQ(WeatherDB::CheckWeatherInfo("[1,2]"), "there is no record");
}

}  // namespace
