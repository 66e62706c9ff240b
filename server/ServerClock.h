#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace golfserver {

// The clock of the request keys: local date and time in ticks, units of 100 ns since 00:00 of
// 1 January of year 1, the way the client counts them from its own local clock.
using LocalTicksClock = std::function<std::int64_t()>;

class ServerClock {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;
    // Ticks of 1970-01-01 00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    // The machine's local time now.
    static std::int64_t SystemLocalTicks();
    // "yyyy-MM-dd HH:mm:ss" of a tick count.
    static std::string Format(std::int64_t ticks);
    // Days since 1 January of year 1.
    static std::int64_t DayNumber(std::int64_t ticks) { return ticks / kTicksPerDay; }
};

}  // namespace golfserver
