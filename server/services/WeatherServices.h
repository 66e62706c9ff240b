#pragma once

#include <string>

namespace golfserver {

class Database;
class ServiceRegistry;

// "weatherGetInfo": the wind of a course scene. A scene with a stored row keeps that wind;
// any other scene gets a wind of the day that is the same for every player that day.
class WeatherServices {
public:
    static void Register(ServiceRegistry& registry);

    static void SetWeather(Database& db, const std::string& course, double windSpeed,
                           double windDirection);

    // Up to 20 mph, the strongest wind the game draws for itself.
    static constexpr double kMaxWindSpeed = 8.940778;
};

}  // namespace golfserver
