#pragma once

#include "engine/core/WallClock.h"

namespace engine {

class DateTime;

// A clock that shows what it is told and moves only when told: for tests and replays.
class WallClockManual : public WallClock {
public:
    WallClockManual() = default;
    explicit WallClockManual(WallTime start) : now_(start) {}
    // The instant of a local date and time (its own offset included).
    explicit WallClockManual(const DateTime& start);

    WallTime Now() const override { return now_; }

    void Set(WallTime now) { now_ = now; }
    void Set(const DateTime& now);
    void Advance(TickDuration by) { now_.utc += by; }
    // Moves to another time zone: the instant stays, the local time changes.
    void SetUtcOffset(std::chrono::minutes offset) { now_.utcOffset = offset; }

private:
    WallTime now_;
};

}  // namespace engine
