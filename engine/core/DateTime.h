#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Culture.h"
#include "engine/core/WallClock.h"

namespace engine {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A local date and time of the proleptic Gregorian calendar, years 1 to 9999, to 100 ns, with the
// offset from UTC it was read in. Ticks count 100 ns from 0001-01-01 00:00 local time.
class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 end
    static constexpr int MaxOffsetMinutes = 14 * 60;

    // 0001-01-01 00:00:00 at offset 0.
    DateTime() = default;
    // Throws std::invalid_argument for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0, int utcOffsetMinutes = 0);
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0, int millisecond = 0,
                                             int utcOffsetMinutes = 0);
    // Throws std::out_of_range for ticks outside years 1 to 9999 or an offset beyond 14 hours.
    static DateTime FromTicks(std::int64_t ticks, int utcOffsetMinutes = 0);
    static std::optional<DateTime> TryFromTicks(std::int64_t ticks, int utcOffsetMinutes = 0);
    // Clamped to the representable range.
    static DateTime FromWallTime(const WallTime& time);

    // From WallClock::Current(): local time with the clock's offset, or UTC.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Local ticks.
    std::int64_t Ticks() const { return ticks_; }
    std::int64_t UtcTicks() const { return ticks_ - offsetMinutes_ * TicksPerMinute; }
    int UtcOffsetMinutes() const { return offsetMinutes_; }
    WallTime ToWallTime() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // Midnight of the same day, same offset.
    DateTime Date() const { return Make(ticks_ - ticks_ % TicksPerDay, offsetMinutes_); }
    TickDuration TimeOfDay() const { return TickDuration(ticks_ % TicksPerDay); }

    // Additions stop at the ends of the representable range; fractions are kept to the tick.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    // The day is kept, or the last day of the month when the month is shorter.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TickDuration duration) const { return AddTicks(duration.count()); }
    DateTime operator-(TickDuration duration) const { return AddTicks(-duration.count()); }
    // Time between the two instants.
    TickDuration operator-(const DateTime& other) const {
        return TickDuration(UtcTicks() - other.UtcTicks());
    }

    // The same instant at another offset.
    DateTime ToOffset(int utcOffsetMinutes) const;
    DateTime ToUniversalTime() const { return ToOffset(0); }
    // At the offset of the current wall clock.
    DateTime ToLocalTime() const;

    // Comparisons order instants: the same moment read in two time zones is equal.
    bool operator==(const DateTime& other) const { return UtcTicks() == other.UtcTicks(); }
    std::strong_ordering operator<=>(const DateTime& other) const {
        return UtcTicks() <=> other.UtcTicks();
    }

    // Custom formats ("yyyy-MM-ddTHH:mm:sszzz", "dd/MM/yyyy", "HH:mm") and the standard ones "d",
    // "t", "T", "g", "G" (the default), "s", "o", "u" and "r". '/' and ':' write the culture's
    // date and time separators. Without a culture the current one is used.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
    std::string ToString(std::string_view format, const Culture& culture) const;

private:
    static DateTime Make(std::int64_t ticks, int offsetMinutes) {
        DateTime time;
        time.ticks_ = ticks;
        time.offsetMinutes_ = offsetMinutes;
        return time;
    }
    std::chrono::year_month_day Civil() const;

    std::int64_t ticks_ = 0;
    int offsetMinutes_ = 0;
};

}  // namespace engine
