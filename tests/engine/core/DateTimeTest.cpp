/*
 * Tests the date type from tick values up to formatted text, and the wall clock it reads the
 * present from. A DateTime pairs local calendar ticks with an offset from UTC in minutes; its
 * parts and text come from the local side, while comparisons and differences use the instant.
 * Formatting takes a pattern and a culture, either directly or inside a composite format string.
 * The clock tests put a manual clock into a world's scope, so that the current time is known
 * exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/WallClock.h"
#include "engine/core/WallClockManual.h"

namespace {

using engine::Culture;
using engine::DateTime;
using namespace std::chrono_literals;

TEST(DateTime, TicksOfKnownDates) {
    struct Case {
        DateTime date;
        std::int64_t ticks;
    };
    // A tick is 100 nanoseconds, counted from the start of year 1. 2001-01-01 lies 730485 days
    // later, and 730485 x 864000000000 ticks a day gives 631139040000000000. The last case stops
    // at .9990000 of the final second, 9999 ticks short of .9999999.
    for (const Case& c :
         {Case{DateTime(1, 1, 1), 0}, Case{DateTime(2001, 1, 1), 631139040000000000},
          Case{DateTime(1970, 1, 1), 621355968000000000},
          Case{DateTime(2000, 2, 29, 12), 630874224000000000},
          Case{DateTime(9999, 12, 31, 23, 59, 59, 999), DateTime::MaxTicks - 9999}}) {
        EXPECT_EQ(c.date.Ticks(), c.ticks) << c.date.ToString("o");
        DateTime back = DateTime::FromTicks(c.ticks);
        EXPECT_EQ(back, c.date);
        EXPECT_EQ(back.Year(), c.date.Year());
        EXPECT_EQ(back.Month(), c.date.Month());
        EXPECT_EQ(back.Day(), c.date.Day());
    }
}

TEST(DateTime, PartsAndCalendar) {
    DateTime time(2026, 12, 27, 14, 5, 9, 45, 60);
    EXPECT_EQ(time.Year(), 2026);
    EXPECT_EQ(time.Month(), 12);
    EXPECT_EQ(time.Day(), 27);
    EXPECT_EQ(time.Hour(), 14);
    EXPECT_EQ(time.Minute(), 5);
    EXPECT_EQ(time.Second(), 9);
    EXPECT_EQ(time.Millisecond(), 45);
    EXPECT_EQ(time.UtcOffsetMinutes(), 60);
    EXPECT_EQ(time.DayOfWeek(), engine::DayOfWeek::Sunday);
    // 2026 is not a leap year, so 31 December is day 365 and the 27th is day 361.
    EXPECT_EQ(time.DayOfYear(), 361);
    EXPECT_EQ(time.Date().ToString("yyyy-MM-dd HH:mm:ss.fff"), "2026-12-27 00:00:00.000");
    EXPECT_EQ(time.TimeOfDay(), 14h + 5min + 9s + 45ms);
    // The offset is +60 minutes, so UTC is one hour behind the local ticks.
    EXPECT_EQ(time.UtcTicks(), time.Ticks() - DateTime::TicksPerHour);

    // Century years are leap years only when divisible by 400, which separates 2000 from 1900.
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    // A month out of range gives 0 days, not an exception.
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
}

TEST(DateTime, ImpossibleDatesAreRefused) {
    // Each refusal has a single part just outside its range, such as hour 24 or millisecond 1000.
    // Offsets are limited as well: 15 hours is refused, while 14 hours behind UTC is accepted
    // below.
    EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(0, 1, 1));
    EXPECT_FALSE(DateTime::TryCreate(10000, 1, 1));
    EXPECT_FALSE(DateTime::TryCreate(2024, 4, 31));
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 24));
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 0, 60));
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 0, 0, 0, 1000));
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 0, 0, 0, 0, 15 * 60));
    EXPECT_TRUE(DateTime::TryCreate(2024, 2, 29, 23, 59, 59, 999, -14 * 60));
    // The constructor and FromTicks throw where the Try forms return an empty result, and with
    // different exception types.
    EXPECT_THROW(DateTime(2023, 2, 29), std::invalid_argument);
    EXPECT_FALSE(DateTime::TryFromTicks(-1));
    EXPECT_FALSE(DateTime::TryFromTicks(DateTime::MaxTicks + 1));
    EXPECT_THROW(DateTime::FromTicks(-1), std::out_of_range);
}

TEST(DateTime, Arithmetic) {
    DateTime time(2024, 2, 28, 23, 30);
    EXPECT_EQ(time.AddDays(1).ToString("yyyy-MM-dd HH:mm"), "2024-02-29 23:30");
    // Fractions of a day count: 36 hours after 28 February 23:30 is 1 March 11:30, with the leap
    // day in between.
    EXPECT_EQ(time.AddDays(1.5).ToString("yyyy-MM-dd HH:mm"), "2024-03-01 11:30");
    EXPECT_EQ(time.AddSeconds(1800.25).ToString("yyyy-MM-dd HH:mm:ss.fff"),
              "2024-02-29 00:00:00.250");
    EXPECT_EQ(time.AddSeconds(-0.5).ToString("HH:mm:ss.fff"), "23:29:59.500");
    EXPECT_EQ(time.AddMinutes(45).AddHours(-1).ToString("HH:mm"), "23:15");
    EXPECT_EQ(time.AddMilliseconds(1).Millisecond(), 1);
    EXPECT_EQ(time.AddTicks(1).Ticks(), time.Ticks() + 1);
    EXPECT_EQ((time + 90min).ToString("dd HH:mm"), "29 01:00");
    // When the target month is too short, the day is cut back to its last one, not carried into
    // the month after.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1).ToString("yyyy-MM-dd"), "2024-02-29");
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1).ToString("yyyy-MM-dd"), "2025-02-28");
    // Three months back from March 2024 is December 2023, and twelve more give December 2022.
    EXPECT_EQ(DateTime(2024, 3, 15).AddMonths(-15).ToString("yyyy-MM-dd"), "2022-12-15");
    // The ends of the calendar hold.
    EXPECT_EQ(DateTime(9999, 12, 31).AddDays(5).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(1, 1, 1).AddSeconds(-1).Ticks(), 0);
    EXPECT_EQ(DateTime(1, 1, 1).AddYears(-5).Ticks(), 0);
    // Not-a-number leaves the time unchanged.
    EXPECT_EQ(time.AddSeconds(std::nan("")), time);
}

TEST(DateTime, ComparisonsOrderInstants) {
    // 14:00 at +60 and 13:00 at 0 are the same instant, so they are equal although their ticks
    // differ. 08:00 at -300 is 13:00 UTC too, and its extra millisecond makes it the latest of the
    // three.
    DateTime madrid(2026, 12, 27, 14, 0, 0, 0, 60);
    DateTime london(2026, 12, 27, 13, 0, 0, 0, 0);
    DateTime newYork(2026, 12, 27, 8, 0, 0, 1, -300);
    EXPECT_EQ(madrid, london);
    EXPECT_LT(london, newYork);
    EXPECT_GT(newYork, madrid);
    EXPECT_EQ(newYork - madrid, 1ms);
    EXPECT_EQ(madrid.ToUniversalTime().ToString("HH:mm zzz"), "13:00 +00:00");
    EXPECT_EQ(madrid.ToOffset(-300).ToString("HH:mm zzz"), "08:00 -05:00");
    // Changing the offset rewrites the local time but keeps the instant.
    EXPECT_EQ(madrid.ToOffset(-300), madrid);
}

struct FormatCase {
    int offsetMinutes;
    const char* format;
    const char* text;
};

// googletest finds this by argument-dependent lookup. Without it, a parameter would be printed as
// raw bytes, including pointer values that can differ between runs.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.offsetMinutes << " \"" << c.format << "\"";
}

class DateFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DateFormats, Invariant) {
    const FormatCase& c = GetParam();
    // The moment is fixed, a Sunday at 14:05:09.045, and just the offset varies from case to case.
    DateTime time(2026, 12, 27, 14, 5, 9, 45, c.offsetMinutes);
    EXPECT_EQ(time.ToString(c.format, Culture::Invariant()), c.text);
}

// Offsets print as hours and minutes: -330 is -(5 x 60 + 30), so -05:30. "u" and "r" convert to
// UTC first, turning 14:05 at +60 into 13:05, while "s" and "o" keep the local time. Fractions are
// cut, not rounded, so .045 under ff is 04. A lone "d" would name a standard pattern; "%d" asks
// for the day number.
INSTANTIATE_TEST_SUITE_P(
    Offsets, DateFormats,
    ::testing::Values(
        FormatCase{60, "yyyy-MM-ddTHH:mm:sszzz", "2026-12-27T14:05:09+01:00"},
        FormatCase{0, "yyyy-MM-ddTHH:mm:sszzz", "2026-12-27T14:05:09+00:00"},
        FormatCase{-330, "yyyy-MM-ddTHH:mm:sszzz", "2026-12-27T14:05:09-05:30"},
        FormatCase{345, "yyyy-MM-ddTHH:mm:sszzz", "2026-12-27T14:05:09+05:45"},
        FormatCase{60, "yyyyMMdd_THHmm", "20261227_T1405"},
        FormatCase{60, "yyyy-MM-dd HH:mm:ss", "2026-12-27 14:05:09"},
        FormatCase{60, "dd/MM/yyyy", "27/12/2026"}, FormatCase{60, "HH:mm", "14:05"},
        FormatCase{-330, "z zz K", "-5 -05 -05:30"}, FormatCase{0, "z zz", "+0 +00"},
        FormatCase{60, "HH:mm:ss.fff", "14:05:09.045"},
        FormatCase{60, "ss.ff ss.fffffff", "09.04 09.0450000"}, FormatCase{60, "ss.FFF", "09.045"},
        FormatCase{60, "h:mm tt t", "2:05 PM P"}, FormatCase{60, "d M yy y", "27 12 26 26"},
        FormatCase{60, "dddd, MMMM d", "Sunday, December 27"}, FormatCase{60, "ddd MMM", "Sun Dec"},
        FormatCase{60, "'Day' d \\d %d", "Day 27 d 27"},
        FormatCase{60, "o", "2026-12-27T14:05:09.0450000+01:00"},
        FormatCase{60, "s", "2026-12-27T14:05:09"}, FormatCase{60, "u", "2026-12-27 13:05:09Z"},
        FormatCase{60, "r", "Sun, 27 Dec 2026 13:05:09 GMT"},
        FormatCase{60, "G", "12/27/2026 14:05:09"}, FormatCase{60, "", "12/27/2026 14:05:09"}));

TEST(DateTime, FractionsAndTwelveHourClock) {
    DateTime midnight(2026, 1, 5, 0, 7, 3);
    // With no milliseconds, FFF drops its digits and the dot before them. At 500 the trailing
    // zeros go and "03.5" remains.
    EXPECT_EQ(midnight.ToString("ss.FFF", Culture::Invariant()), "03");
    EXPECT_EQ(midnight.ToString("h:mm tt", Culture::Invariant()), "12:07 AM");
    EXPECT_EQ(midnight.AddMilliseconds(500).ToString("ss.FFF", Culture::Invariant()), "03.5");
    // Up to two y's give the year within its century, 2005 % 100 = 5, with or without padding;
    // five pad the full year.
    EXPECT_EQ(DateTime(2005, 3, 1).ToString("y yy yyyyy", Culture::Invariant()), "5 05 02005");
}

TEST(DateTime, CulturePatternsAndSeparators) {
    DateTime time(2026, 12, 27, 14, 5, 9);
    struct Case {
        const char* culture;
        const char* format;
        const char* text;
    };
    // A slash in a pattern stands for the culture's date separator, so dd/MM/yyyy gives dots in
    // de-DE, while hyphens are kept as written. ko-KR puts its afternoon marker before the time.
    for (const Case& c :
         {Case{"en-US", "G", "12/27/2026 2:05:09 PM"}, Case{"en-GB", "g", "27/12/2026 14:05"},
          Case{"es-ES", "d", "27/12/2026"}, Case{"es-ES", "T", "14:05:09"},
          Case{"de-DE", "G", "27.12.2026 14:05:09"}, Case{"de-DE", "dd/MM/yyyy", "27.12.2026"},
          Case{"ja-JP", "d", "2026/12/27"}, Case{"ko-KR", "t", "\uc624\ud6c4 2:05"},
          Case{"zh-CN", "d", "2026/12/27"},
          Case{"de-DE", "yyyy-MM-ddTHH:mm:sszzz", "2026-12-27T14:05:09+00:00"},
          Case{"es-ES", "MMMM", "December"}}) {
        SCOPED_TRACE(std::string(c.culture) + " " + c.format);
        EXPECT_EQ(time.ToString(c.format, Culture::FromName(c.culture)), c.text);
    }
}

TEST(DateTime, FormatsAsACompositeArgument) {
    DateTime time(2024, 3, 1, 17, 5, 9, 0, 60);
    // The item's format itself contains colons, so only the first one may separate the index from
    // the format.
    EXPECT_EQ(engine::FormatInvariant("{0:yyyy-MM-ddTHH:mm:sszzz} : {1}", time, "msg"),
              "2024-03-01T17:05:09+01:00 : msg");
    EXPECT_EQ(engine::FormatInvariant("{0:yyyyMMdd_THHmm}", time), "20240301_T1705");
}

// The clock belongs to the world being run.
class WallClockTest : public ::testing::Test {
protected:
    engine::World world;
    // Must come after world, which it refers to and has to leave before world is destroyed.
    engine::World::Scope scope{world};
};

TEST_F(WallClockTest, NowReadsTheInjectedClock) {
    // The test keeps its own share of the clock, so it can move the time after handing it over.
    auto clock = std::make_shared<engine::WallClockManual>(DateTime(2026, 12, 27, 14, 5, 9, 0, 60));
    engine::WallClock::SetCurrent(clock);

    EXPECT_EQ(DateTime::Now().ToString("yyyy-MM-ddTHH:mm:sszzz", Culture::Invariant()),
              "2026-12-27T14:05:09+01:00");
    // Compares ticks because == would compare instants: Now carries +60 and the literal has offset
    // 0, so they lie an hour apart.
    EXPECT_EQ(DateTime::Now().Ticks(), DateTime(2026, 12, 27, 14, 5, 9).Ticks());
    EXPECT_EQ(DateTime::UtcNow().ToString("HH:mm:ss zzz", Culture::Invariant()), "13:05:09 +00:00");
    EXPECT_EQ(DateTime::Today().ToString("yyyy-MM-dd HH:mm", Culture::Invariant()),
              "2026-12-27 00:00");

    // Ten hours after 14:05 crosses midnight, so the date must change too.
    clock->Advance(std::chrono::hours(10));
    EXPECT_EQ(DateTime::Now().ToString("yyyy-MM-dd HH:mm", Culture::Invariant()),
              "2026-12-28 00:05");
    // The instant stays at 23:05 UTC on the 27th; at -300 that reads as 18:05 on the same day.
    clock->SetUtcOffset(std::chrono::minutes(-300));
    EXPECT_EQ(DateTime::Now().ToString("yyyy-MM-dd HH:mm zzz", Culture::Invariant()),
              "2026-12-27 18:05 -05:00");
    // ToLocalTime takes its offset from the current clock, so noon at offset 0 becomes 07:00.
    EXPECT_EQ(DateTime(2026, 1, 1, 12).ToLocalTime().ToString("HH:mm zzz", Culture::Invariant()),
              "07:00 -05:00");
}

TEST_F(WallClockTest, WallTimeRoundTrip) {
    engine::WallTime reading;
    // The reading is in UTC: 16:05:09 plus 60 minutes gives the local 17:05:09. Converting back
    // must return both the instant and the offset.
    reading.utc = std::chrono::sys_days(std::chrono::year{2024} / 3 / 1) + 16h + 5min + 9s;
    reading.utcOffset = 60min;
    DateTime local = DateTime::FromWallTime(reading);
    EXPECT_EQ(local.ToString("yyyy-MM-ddTHH:mm:sszzz", Culture::Invariant()),
              "2024-03-01T17:05:09+01:00");
    EXPECT_EQ(local.ToWallTime().utc, reading.utc);
    EXPECT_EQ(local.ToWallTime().utcOffset, reading.utcOffset);
}

TEST_F(WallClockTest, SystemClockIsTheDefault) {
    EXPECT_EQ(&engine::WallClock::Current(), &engine::WallClock::System());
    engine::WallClock::SetCurrent(std::make_shared<engine::WallClockManual>());
    EXPECT_NE(&engine::WallClock::Current(), &engine::WallClock::System());
    // Passing null puts the system clock back.
    engine::WallClock::SetCurrent(nullptr);
    EXPECT_EQ(&engine::WallClock::Current(), &engine::WallClock::System());
    // Whatever the machine's zone, its offset is a real one.
    int offset = static_cast<int>(engine::WallClock::System().Now().utcOffset.count());
    // The absolute value is taken because zones west of UTC have negative offsets.
    EXPECT_LE(std::abs(offset), DateTime::MaxOffsetMinutes);
}

}  // namespace
