#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <ratio>

namespace engine {

// The unit of DateTime ticks: 100 ns.
using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

// A reading of the device's clock: the instant in UTC and the local offset from UTC in force.
struct WallTime {
    std::chrono::sys_time<TickDuration> utc;
    std::chrono::minutes utcOffset{0};
};

// The source of the date and time of day. Code asks WallClock::Current(); tests install a
// WallClockManual so that nothing depends on the machine's clock or time zone.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual WallTime Now() const = 0;

    // The clock in use: the system clock until another is set.
    static WallClock& Current();
    // nullptr puts the system clock back.
    static void SetCurrent(std::shared_ptr<WallClock> clock);
    static WallClock& System();
};

}  // namespace engine
