/*
 * Calendar arithmetic on local 100 ns ticks counted from 0001-01-01, paired with an offset from
 * UTC in minutes. Input is either checked, as in TryCreate and TryFromTicks, or clamped through
 * ClampTicks, and both ways end in Make, which checks nothing itself. The stored ticks therefore
 * stay between 0 and MaxTicks, and Civil, DayOfWeek and the tick divisions rely on that. UTC
 * appears only at the edges: UtcTicks subtracts the offset, and FromWallTime and ToOffset add one
 * back.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

using namespace std::chrono;

// Day 0 of the ticks.
constexpr sys_days kFirstDay = sys_days(year{1} / January / 1);
// 1970-01-01 in ticks.
constexpr std::int64_t kUnixEpochTicks =
    -kFirstDay.time_since_epoch().count() * DateTime::TicksPerDay;

bool ValidOffset(int minutes) {
    return minutes >= -DateTime::MaxOffsetMinutes && minutes <= DateTime::MaxOffsetMinutes;
}

// The clamp comes before the cast because converting a floating-point value outside the range of
// int64 is undefined. NaN needs its own branch, as comparisons with it are false and std::clamp
// would hand it on.
std::int64_t ClampTicks(long double ticks) {
    if (std::isnan(ticks)) {
        return 0;
    }
    return static_cast<std::int64_t>(
        std::clamp(ticks, 0.0L, static_cast<long double>(DateTime::MaxTicks)));
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   int utcOffsetMinutes) {
    std::optional<DateTime> time =
        TryCreate(year, month, day, hour, minute, second, millisecond, utcOffsetMinutes);
    if (!time) {
        throw std::invalid_argument("DateTime: no such date and time");
    }
    *this = *time;
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute,
                                            int second, int millisecond, int utcOffsetMinutes) {
    // Year and month are tested first, so DaysInMonth sees valid arguments. 2023-02-29 fails
    // because DaysInMonth gives 28; hour 24 and second 60 are refused too.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999 ||
        !ValidOffset(utcOffsetMinutes)) {
        return std::nullopt;
    }
    sys_days date = sys_days(std::chrono::year{year} / month / day);
    std::int64_t days = (date - kFirstDay).count();
    // The fields are taken as local time already, so the offset is stored beside the ticks without
    // shifting them.
    std::int64_t ticks = days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                         second * TicksPerSecond + millisecond * TicksPerMillisecond;
    return Make(ticks, utcOffsetMinutes);
}

std::optional<DateTime> DateTime::TryFromTicks(std::int64_t ticks, int utcOffsetMinutes) {
    if (ticks < 0 || ticks > MaxTicks || !ValidOffset(utcOffsetMinutes)) {
        return std::nullopt;
    }
    return Make(ticks, utcOffsetMinutes);
}

DateTime DateTime::FromTicks(std::int64_t ticks, int utcOffsetMinutes) {
    std::optional<DateTime> time = TryFromTicks(ticks, utcOffsetMinutes);
    if (!time) {
        throw std::out_of_range("DateTime: ticks or offset out of range");
    }
    return *time;
}

DateTime DateTime::FromWallTime(const WallTime& time) {
    // The offset is clamped before use, so the one added to the ticks is the one stored. A UTC
    // time of 1970-01-01 00:00 with an offset of 120 becomes 02:00 at +120.
    int offset = static_cast<int>(
        std::clamp<std::int64_t>(time.utcOffset.count(), -MaxOffsetMinutes, MaxOffsetMinutes));
    long double local = static_cast<long double>(time.utc.time_since_epoch().count()) +
                        static_cast<long double>(kUnixEpochTicks) +
                        static_cast<long double>(offset) * TicksPerMinute;
    return Make(ClampTicks(local), offset);
}

WallTime DateTime::ToWallTime() const {
    WallTime time;
    time.utc = sys_time<TickDuration>(TickDuration(UtcTicks() - kUnixEpochTicks));
    time.utcOffset = minutes(offsetMinutes_);
    return time;
}

DateTime DateTime::Now() {
    return FromWallTime(WallClock::Current().Now());
}

DateTime DateTime::UtcNow() {
    WallTime time = WallClock::Current().Now();
    // Dropping the clock's offset before the conversion leaves the UTC reading unshifted.
    time.utcOffset = minutes(0);
    return FromWallTime(time);
}

DateTime DateTime::Today() {
    return Now().Date();
}

bool DateTime::IsLeapYear(int year) {
    return std::chrono::year{year}.is_leap();
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) {
        return 0;
    }
    auto monthEnd = std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                    std::chrono::last;
    return static_cast<int>(static_cast<unsigned>(monthEnd.day()));
}

year_month_day DateTime::Civil() const {
    // Division truncates toward zero, which finds the right day only because ticks_ is not
    // negative.
    return year_month_day(kFirstDay + days(ticks_ / TicksPerDay));
}

int DateTime::Year() const {
    return static_cast<int>(Civil().year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Civil().month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Civil().day()));
}

engine::DayOfWeek DateTime::DayOfWeek() const {
    weekday day(kFirstDay + days(ticks_ / TicksPerDay));
    return static_cast<engine::DayOfWeek>(day.c_encoding());
}

int DateTime::DayOfYear() const {
    year_month_day date = Civil();
    sys_days first = sys_days(date.year() / January / 1);
    return static_cast<int>((sys_days(date) - first).count()) + 1;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    return Make(ClampTicks(static_cast<long double>(ticks_) + static_cast<long double>(ticks)),
                offsetMinutes_);
}

namespace {

// Rounds to a whole tick: 0.25 ms times 10000 gives 2500. An infinite amount stays infinite, and
// ClampTicks then turns it into the first or last tick.
long double ScaledTicks(double amount, std::int64_t unit) {
    return std::nearbyint(static_cast<long double>(amount) * static_cast<long double>(unit));
}

}  // namespace

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    // Without this test ClampTicks would turn NaN into tick 0 and the result would jump to
    // 0001-01-01. The other fractional additions guard against the same.
    if (std::isnan(milliseconds)) {
        return *this;
    }
    return Make(ClampTicks(ticks_ + ScaledTicks(milliseconds, TicksPerMillisecond)),
                offsetMinutes_);
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (std::isnan(seconds)) {
        return *this;
    }
    return Make(ClampTicks(ticks_ + ScaledTicks(seconds, TicksPerSecond)), offsetMinutes_);
}

DateTime DateTime::AddMinutes(double minutes) const {
    if (std::isnan(minutes)) {
        return *this;
    }
    return Make(ClampTicks(ticks_ + ScaledTicks(minutes, TicksPerMinute)), offsetMinutes_);
}

DateTime DateTime::AddHours(double hours) const {
    if (std::isnan(hours)) {
        return *this;
    }
    return Make(ClampTicks(ticks_ + ScaledTicks(hours, TicksPerHour)), offsetMinutes_);
}

DateTime DateTime::AddDays(double days) const {
    if (std::isnan(days)) {
        return *this;
    }
    return Make(ClampTicks(ticks_ + ScaledTicks(days, TicksPerDay)), offsetMinutes_);
}

DateTime DateTime::AddMonths(int months) const {
    year_month_day date = Civil();
    // Months are counted from year 0, with January as 0. For 2024-01-31 plus 1 month, total is
    // 2024 * 12 + 0 + 1 = 24289, which splits into year 2024 and month 2; the day then becomes
    // min(31, 29) = 29.
    long total = static_cast<long>(static_cast<int>(date.year())) * 12 +
                 static_cast<long>(static_cast<unsigned>(date.month())) - 1 + months;
    long year = total / 12;
    int month = static_cast<int>(total % 12) + 1;
    // A negative total can give a month below 1, so this return has to come before month is used.
    if (year < 1) {
        return Make(0, offsetMinutes_);
    }
    if (year > 9999) {
        return Make(MaxTicks, offsetMinutes_);
    }
    int day = std::min(static_cast<int>(static_cast<unsigned>(date.day())),
                       DaysInMonth(static_cast<int>(year), month));
    sys_days moved = sys_days(std::chrono::year{static_cast<int>(year)} / month / day);
    return Make((moved - kFirstDay).count() * TicksPerDay + ticks_ % TicksPerDay, offsetMinutes_);
}

DateTime DateTime::AddYears(int years) const {
    // 120000 months are 10000 years, more than the calendar spans, so the clamp keeps the cast to
    // int in range and the result still stops at the first or last tick. 29 February plus one year
    // gives 28 February.
    return AddMonths(
        static_cast<int>(std::clamp(static_cast<long>(years) * 12, -120000L, 120000L)));
}

DateTime DateTime::ToOffset(int utcOffsetMinutes) const {
    int offset = std::clamp(utcOffsetMinutes, -MaxOffsetMinutes, MaxOffsetMinutes);
    // Goes through UTC: 10:00 at +120 is 08:00 UTC, and so 07:00 at -60. Close to either end of
    // the range the clamp can move the instant.
    return Make(ClampTicks(static_cast<long double>(UtcTicks()) +
                           static_cast<long double>(offset) * TicksPerMinute),
                offset);
}

DateTime DateTime::ToLocalTime() const {
    // The offset is the clock's present one, not the one that held on this date, so a summer date
    // converted in winter gets the winter offset.
    return ToOffset(static_cast<int>(WallClock::Current().Now().utcOffset.count()));
}

std::string DateTime::ToString() const {
    return ToString("G", Culture::Current());
}

std::string DateTime::ToString(std::string_view format) const {
    return ToString(format, Culture::Current());
}

}  // namespace engine
