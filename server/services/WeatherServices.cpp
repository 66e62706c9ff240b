/*
 * Answers a wind request from a stored row when the course has one, and otherwise from a hash of
 * the course name and the day number. The computed wind is not written back; repeating the hash
 * gives the same answer until the day number changes. SetWeather and the lookup both lower-case
 * the name, so they meet on the same key.
 */
#include "server/services/WeatherServices.h"

#include <cstdint>

#include "server/AsciiText.h"
#include "server/Database.h"
#include "server/Form.h"
#include "server/ServerClock.h"
#include "server/ServiceRegistry.h"

namespace golfserver {

namespace {

// A course or hole set is named by a word; the name is repeated in a refusal.
constexpr std::size_t kMaxCourseName = 64;

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

ServiceReply GetInfo(ServiceContext& c) {
    const std::string course = AsciiText::Lower(c.form.RequireNonEmpty("course", kMaxCourseName));
    double speed = 0;
    double direction = 0;
    auto select = c.db.Prepare("SELECT windSpeed, windDirection FROM weather WHERE course = ?");
    select.Bind(1, course);
    if (select.Step()) {
        speed = select.Real(0);
        direction = select.Real(1);
    } else {
        const std::uint64_t hash =
            Fnv1a(course + "#" + std::to_string(ServerClock::DayNumber(c.nowTicks)));
        // Speed in centimetres per second, direction in whole degrees from -180 to 180.
        const auto maxCentimetres =
            static_cast<std::uint64_t>(WeatherServices::kMaxWindSpeed * 100);
        // The limit truncates to 894, so the remainder runs from 0 to 894: a remainder of 250
        // gives 2.5 and the top is 8.94.
        speed = static_cast<double>(hash % (maxCentimetres + 1)) / 100.0;
        // The direction comes from the upper 32 bits, and 361 values let both -180 and 180 occur.
        direction = static_cast<double>((hash >> 32) % 361) - 180.0;
    }
    nlohmann::ordered_json record;
    record["windSpeed"] = speed;
    record["windDirection"] = direction;
    return ServiceReply::Record(record);
}

}  // namespace

void WeatherServices::Register(ServiceRegistry& registry) {
    // The primary key on course is what the ON CONFLICT clause in SetWeather relies on.
    registry.AddSchema({"weather",
                        {Migration{{"CREATE TABLE weather ("
                                    " course TEXT PRIMARY KEY,"
                                    " windSpeed REAL NOT NULL,"
                                    " windDirection REAL NOT NULL) STRICT"},
                                   nullptr}}});
    registry.Add(ServiceRoot::Main, "weatherGetInfo", &GetInfo);
}

void WeatherServices::SetWeather(Database& db, const std::string& course, double windSpeed,
                                 double windDirection) {
    db.Prepare(
          "INSERT INTO weather (course, windSpeed, windDirection) VALUES (?, ?, ?)"
          " ON CONFLICT (course) DO UPDATE SET windSpeed = excluded.windSpeed,"
          " windDirection = excluded.windDirection")
        .BindAll(AsciiText::Lower(course), windSpeed, windDirection)
        .Run();
}

}  // namespace golfserver
