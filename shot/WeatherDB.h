#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shot/WeatherInfo.h"

namespace Tarsel {

struct Response;

// The wind of a course from the weather service ("weatherGetInfo"). A failed request, an empty
// reply and a reply whose wind is not a usable number all give calm air: the game starts
// without wind rather than not at all.
class WeatherDB {
public:
    static constexpr int kRetries = 5;
    // Past a hurricane the drag of the air no longer stays a number.
    static constexpr double kMaxWindSpeed = 50.0;

    // `course` is the game's scene name. The callback is called once the request has ended.
    static void GetInfo(const std::string& course,
                        std::function<void(const WeatherInfo&)> onFinished);
    // The same request with the reply: a refused record reaches it as an error.
    static void GetInfo(const std::string& course,
                        std::function<void(const Response&, const WeatherInfo&)> onFinished);

    // What is wrong with a reply's record text, or none when both values are usable.
    static std::optional<std::string> CheckWeatherInfo(std::string_view message);
};

}  // namespace Tarsel
