/*
 * Converts between the system clock and ticks of local time, and prints ticks as text. Format
 * applies no time zone, so ticks from SystemLocalTicks print as local wall time.
 */
#include "server/ServerClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace golfserver {

std::int64_t ServerClock::SystemLocalTicks() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    // Nanoseconds divided by 100 give ticks. The zone offset is in seconds east of UTC, so one
    // hour ahead adds 3600 times kTicksPerSecond.
    return kUnixEpochTicks + sinceEpoch / 100 +
           static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

std::string ServerClock::Format(std::int64_t ticks) {
    using namespace std::chrono;
    const std::int64_t unixTicks = ticks - kUnixEpochTicks;
    // Rounds down before 1970 too, where plain division would round toward zero: one tick before
    // the epoch gives second -1, printed as 1969-12-31 23:59:59.
    const std::int64_t unixSeconds = unixTicks >= 0
                                         ? unixTicks / kTicksPerSecond
                                         : -((-unixTicks + kTicksPerSecond - 1) / kTicksPerSecond);
    const sys_seconds point{seconds{unixSeconds}};
    const auto day = floor<days>(point);
    const year_month_day date{day};
    const hh_mm_ss time{point - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

}  // namespace golfserver
