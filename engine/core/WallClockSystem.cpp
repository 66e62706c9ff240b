/*
 * Reads the machine's clock and its local offset from UTC, behind one shared instance that is
 * created on first use.
 */
#include "engine/core/WallClockSystem.h"

#include <ctime>

namespace engine {

WallTime WallClockSystem::Now() const {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    long offsetSeconds = 0;
    // If the conversion to local time fails, the offset stays 0 and the reading counts as UTC.
    if (localtime_r(&seconds, &local) != nullptr) {
        offsetSeconds = local.tm_gmtoff;
    }
    WallTime reading;
    reading.utc = std::chrono::time_point_cast<TickDuration>(now);
    reading.utcOffset = std::chrono::minutes(offsetSeconds / 60);
    return reading;
}

WallClock& WallClock::System() {
    static WallClockSystem system;
    return system;
}

}  // namespace engine
