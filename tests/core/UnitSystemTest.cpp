/*
 * Checks unit conversion, splitting into whole and smaller units, distance formatting and the
 * stored unit preference. Most tests are table-driven: a case struct holds an input with its
 * expected results, and one parameterised body runs for each row under the row's name. The
 * world-based fixture supplies a SystemConfig whose unitSystem field steers the static UnitSystem
 * functions, so a test sets that field first and then calls them. The split, constant and colour
 * tests need no world, because those functions give the same answer whatever unit system is set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "core/LocalizationManager.h"
#include "core/SystemConfig.h"
#include "core/UnitSystem.h"
#include "engine/core/Culture.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::DistanceFormat;
using Tarsel::DistanceUnits;
using Tarsel::UnitSystem;

// Parameterised suites derive from this fixture together with WithParamInterface, which is how
// GoogleTest combines an existing fixture with table rows.
class Units : public testing_support::WorldTest {
protected:
    // Creates the SystemConfig on the first call and reuses it afterwards. A test that never calls
    // this runs with no SystemConfig from the fixture, which WithoutSystemConfigTheUnitsAreUS
    // depends on.
    Tarsel::SystemConfig& Use(DistanceUnits units) {
        if (config_ == nullptr) {
            config_ = &Create("SystemConfig").AddComponent<Tarsel::SystemConfig>();
        }
        // Assigned after AddComponent, because creating the component already sets unitSystem from
        // the stored preference; the order makes the test's choice win.
        config_->unitSystem = units;
        return *config_;
    }

private:
    // Non-owning; null until Use() has run.
    Tarsel::SystemConfig* config_ = nullptr;
};

// One input is converted twice, so each row states the expected result under both unit systems.
// Rows with equal metric and us values describe functions that ignore the setting.
struct ConversionCase {
    const char* name;
    std::function<float(float)> convert;
    float input;
    float metric;
    float us;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in
// failures instead of a raw byte dump of the struct.
void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << c.name;
}

class Conversions : public Units, public testing::WithParamInterface<ConversionCase> {};

TEST_P(Conversions, FollowTheUnitSystem) {
    const ConversionCase& c = GetParam();
    Use(DistanceUnits::Metric);
    // The tolerance is relative plus a small absolute part. For 109.361 it is about 1.1e-4; for an
    // expected 0, as in the Celsius row, the relative part vanishes and 1e-6 remains.
    EXPECT_NEAR(c.convert(c.input), c.metric, std::abs(c.metric) * 1e-6f + 1e-6f);
    Use(DistanceUnits::US);
    EXPECT_NEAR(c.convert(c.input), c.us, std::abs(c.us) * 1e-6f + 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Conversions,
    testing::Values(
        ConversionCase{"DistanceFrom", UnitSystem::FromSystemDistanceUnits, 100, 100, 109.361f},
        ConversionCase{"DistanceTo", UnitSystem::ToSystemDistanceUnits, 100, 100, 91.44027f},
        ConversionCase{"SpeedFrom", UnitSystem::FromSystemSpeedUnits, 10, 36, 22.369418f},
        ConversionCase{"SpeedTo", UnitSystem::ToSystemSpeedUnits, 36, 10.0000008f, 16.0934f},
        ConversionCase{"HeightFrom", UnitSystem::FromSystemHeightUnits, 2, 2, 6.56168f},
        ConversionCase{"HeightTo", UnitSystem::ToSystemHeightUnits, 10, 10, 3.048f},
        ConversionCase{"Inches", UnitSystem::FromMetersToInches, 1, 39.370078f, 39.370078f},
        ConversionCase{"InchesOrCentimeters", UnitSystem::FromMetersToInchesOrCentimeters, 0.5f, 50,
                       19.685039f},
        ConversionCase{"FirstPrecision", UnitSystem::MainToFirstPrecision, 2, 200, 72},
        ConversionCase{"SecondPrecision", UnitSystem::MainToSecondPrecision, 2, 200, 6},
        ConversionCase{"Kelvin", UnitSystem::CelsiusToKelvin, 20, 293.15f, 293.15f},
        ConversionCase{"Celsius", UnitSystem::KelvinToCelsius, 273.15f, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// Compares with EXPECT_EQ rather than a tolerance, so a change in the last bit of a constant fails
// here. The conversion tables above would not notice so small a change.
TEST(UnitConstants, KeepTheirSinglePrecisionValues) {
    EXPECT_EQ(UnitSystem::yardsToMeters, 0.9144027f);
    // 0.9144027 is about 1 / 1.09361, so it pairs with metersToYards. Using the exact yard of
    // 0.9144 instead would shift results, for example 100 yd from 91.44027 m to 91.44 m.
    EXPECT_NE(UnitSystem::yardsToMeters, 0.9144f);
    EXPECT_EQ(UnitSystem::metersToYards, 1.09361f);
    EXPECT_EQ(UnitSystem::milesToMeters, 1609.34f);
    EXPECT_EQ(UnitSystem::RadSToRPM, 9.549296f);
    EXPECT_EQ(UnitSystem::feetToYards, 0.33333334f);
}

// Use() is deliberately not called: with no SystemConfig in the world, the fallback is US and 1 m
// reads as 1.09361 yd.
TEST_F(Units, WithoutSystemConfigTheUnitsAreUS) {
    EXPECT_TRUE(UnitSystem::IsUS());
    EXPECT_NEAR(UnitSystem::FromSystemDistanceUnits(1), 1.09361f, 1e-6f);
}

// The functions under test name their units, so a row needs no unit system.
struct SplitCase {
    const char* name;
    std::function<UnitSystem::Split(float)> split;
    float value;
    int whole;
    int rest;
};

void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << c.name;
}

class Splits : public testing::TestWithParam<SplitCase> {};

TEST_P(Splits, GiveWholeUnitsAndRoundedRest) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(c.split(c.value), UnitSystem::Split(c.whole, c.rest));
}

// The rest is rounded half to even, so 0.125 m is 12.5 cm and gives 12. A rest that rounds up to a
// full unit is carried: 1.99 yd leaves 0.99 * 36 = 35.64 in, which rounds to 36 and becomes 2 yd 0
// in. Negative values put the sign on both parts. NaN gives 0 and 0, and values outside the int
// range stop at the int limits with no rest. 1048576.25 is exactly representable as a float, so
// its 25 cm survive.
INSTANTIATE_TEST_SUITE_P(
    Table, Splits,
    testing::Values(
        SplitCase{"Metres", UnitSystem::ToMetersCentimeters, 2.5f, 2, 50},
        SplitCase{"HalfCentimetreToEven", UnitSystem::ToMetersCentimeters, 0.125f, 0, 12},
        SplitCase{"CarriedIntoWholeMetre", UnitSystem::ToMetersCentimeters, 1.999f, 2, 0},
        SplitCase{"NegativeMetres", UnitSystem::ToMetersCentimeters, -1.5f, -1, -50},
        SplitCase{"NegativeCarried", UnitSystem::ToMetersCentimeters, -1.999f, -2, 0},
        SplitCase{"Yards", UnitSystem::ToYardsInches, 2.5f, 2, 18},
        SplitCase{"CarriedIntoWholeYard", UnitSystem::ToYardsInches, 1.99f, 2, 0},
        SplitCase{"FeetFromYards", UnitSystem::ToFeetInches, 1.5f, 4, 6},
        SplitCase{"Zero", UnitSystem::ToYardsInches, 0.0f, 0, 0},
        SplitCase{"NotANumber", UnitSystem::ToMetersCentimeters, std::nanf(""), 0, 0},
        SplitCase{"Infinite", UnitSystem::ToMetersCentimeters,
                  std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max(), 0},
        SplitCase{"NegativeInfinite", UnitSystem::ToYardsInches,
                  -std::numeric_limits<float>::infinity(), std::numeric_limits<int>::min(), 0},
        SplitCase{"BeyondWholeUnits", UnitSystem::ToFeetInches, 1e12f,
                  std::numeric_limits<int>::max(), 0},
        SplitCase{"LargestWithARest", UnitSystem::ToMetersCentimeters, 1048576.25f, 1048576, 25}),
    [](const auto& p) { return std::string(p.param.name); });

// The flag chooses feet over yards in US units: 1.5 yd is 4 ft 6 in with it and 1 yd 18 in
// without. In metric, passing true still gives metres and centimetres.
TEST_F(Units, DescomposePrecisionPicksTheSplitOfTheUnitSystem) {
    Use(DistanceUnits::US);
    EXPECT_EQ(UnitSystem::DescomposePrecision(1.5f, true), UnitSystem::Split(4, 6));
    EXPECT_EQ(UnitSystem::DescomposePrecision(1.5f, false), UnitSystem::Split(1, 18));
    Use(DistanceUnits::Metric);
    EXPECT_EQ(UnitSystem::DescomposePrecision(1.5f, true), UnitSystem::Split(1, 50));
}

struct FormatCase {
    const char* name;
    DistanceUnits units;
    float distance;
    DistanceFormat format;
    std::string invariant;
    std::string decimalComma;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

class FormatsDistance : public Units, public testing::WithParamInterface<FormatCase> {};

// Formats the same distance under two cultures. The invariant check has to come first, because
// SetCurrent changes the culture for the calls that follow.
TEST_P(FormatsDistance, InvariantAndDecimalCommaCultures) {
    const FormatCase& c = GetParam();
    Use(c.units);
    EXPECT_EQ(UnitSystem::FormatDistance(c.distance, c.format), c.invariant);
    engine::Culture::SetCurrent("es-ES");
    EXPECT_EQ(UnitSystem::FormatDistance(c.distance, c.format), c.decimalComma);
}

constexpr DistanceUnits M = DistanceUnits::Metric;
constexpr DistanceUnits Y = DistanceUnits::US;

// The distance is taken as already being in the main unit, so 2.5 under US reads "2 yd, 18 in".
// Format _0u switches to the smaller unit below 1 and truncates, so 0.999 gives "99 cm", yet zero
// stays "0 m". Format _0u1 rounds half to even: 2.5 gives 2 and 3.5 gives 4. Only the _0f rows
// print a decimal separator and so differ between cultures. Zero padding counts digits without the
// sign, as in "-02", and a value outside the enum behaves like _default.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatsDistance,
    testing::Values(
        FormatCase{"M_HalfMetreInCentimetres", M, 0.5f, DistanceFormat::_0u, "50 cm", "50 cm"},
        FormatCase{"M_ZeroInMetres", M, 0.0f, DistanceFormat::_0u, "0 m", "0 m"},
        FormatCase{"M_AboveOneInMetres", M, 1.2f, DistanceFormat::_0u, "1 m", "1 m"},
        FormatCase{"M_CentimetresTruncated", M, 0.999f, DistanceFormat::_0u, "99 cm", "99 cm"},
        FormatCase{"M_WholeAndRest", M, 2.5f, DistanceFormat::_0u0v, "2 m, 50 cm", "2 m, 50 cm"},
        FormatCase{"M_HalfToEvenDown", M, 2.5f, DistanceFormat::_0u1, "2 m", "2 m"},
        FormatCase{"M_HalfToEvenUp", M, 3.5f, DistanceFormat::_0u1, "4 m", "4 m"},
        FormatCase{"M_InSubUnits", M, 2.0f, DistanceFormat::_0u2, "200 cm", "200 cm"},
        FormatCase{"M_TwoDecimals", M, 2.5f, DistanceFormat::_0f, "2.50", "2,50"},
        FormatCase{"M_TwoDecimalsRounded", M, 123.456f, DistanceFormat::_0f, "123.46", "123,46"},
        FormatCase{"Y_WholeAndRest", Y, 2.5f, DistanceFormat::_0u0v, "2 yd, 18 in", "2 yd, 18 in"},
        FormatCase{"Y_HalfYardInInches", Y, 0.5f, DistanceFormat::_0u, "18 in", "18 in"},
        FormatCase{"Y_InSubUnits", Y, 2.0f, DistanceFormat::_0u2, "72 in", "72 in"},
        FormatCase{"Y_Yards", Y, 150.4f, DistanceFormat::_0u1, "150 yd", "150 yd"},
        FormatCase{"TwoDigits", Y, 7.0f, DistanceFormat::_00, "07", "07"},
        FormatCase{"ThreeDigits", M, 7.0f, DistanceFormat::_000, "007", "007"},
        FormatCase{"DefaultHalfToEven", M, 123.5f, DistanceFormat::_default, "124", "124"},
        FormatCase{"DefaultHalfDown", M, 2.5f, DistanceFormat::_default, "02", "02"},
        FormatCase{"NegativeHalf", M, -2.5f, DistanceFormat::_00, "-02", "-02"},
        FormatCase{"UnknownFormatAsDefault", M, 3.5f, static_cast<DistanceFormat>(42), "04", "04"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Units, FormattedUnitWordsAreTranslated) {
    auto& manager = Create("Localization").AddComponent<Tarsel::LocalizationManager>();
    manager.SetEnabled(false);  // keeps the language set here
    manager.currentLang = Tarsel::Languages::es;
    // The second field is the English word that gets looked up and the third is what appears while
    // the language is es.
    manager.AddTextLine("1;yd;yardas");
    manager.AddTextLine("2;in;pulg");
    Use(DistanceUnits::US);
    EXPECT_EQ(UnitSystem::FormatDistance(2.5f, DistanceFormat::_0u0v), "2 yardas, 18 pulg");
    EXPECT_EQ(UnitSystem::GetStringYdOrMShort(), "yd");  // the words themselves stay English
}

// Switches the same SystemConfig halfway through, so a word cached from the first half would fail
// the second.
TEST_F(Units, UnitWordsFollowTheUnitSystem) {
    Use(DistanceUnits::US);
    EXPECT_EQ(UnitSystem::GetSpeedUnits(), "mph");
    EXPECT_EQ(UnitSystem::GetStringYdOrMShort(), "yd");
    EXPECT_EQ(UnitSystem::GetStringYdOrMLong(), "yards");
    EXPECT_EQ(UnitSystem::GetStringInOrCmShort(), "in");
    EXPECT_EQ(UnitSystem::GetStringFeetOrMShort(), "ft");
    EXPECT_EQ(UnitSystem::GetStringFeetOrMLong(), "feet");
    Use(DistanceUnits::Metric);
    EXPECT_EQ(UnitSystem::GetSpeedUnits(), "kmh");
    EXPECT_EQ(UnitSystem::GetStringYdOrMShort(), "m");
    EXPECT_EQ(UnitSystem::GetStringYdOrMLong(), "meters");
    EXPECT_EQ(UnitSystem::GetStringInOrCmShort(), "cm");
    EXPECT_EQ(UnitSystem::GetStringFeetOrMShort(), "m");
    EXPECT_EQ(UnitSystem::GetStringFeetOrMLong(), "meters");
}

// 0.5 * 255 is 127.5 and gives 127, where rounding would give 128. NaN has a pinned result of 0,
// since a plain conversion of NaN to int is undefined in C++.
TEST(UnitColours, ChannelsTruncateTo255) {
    EXPECT_EQ(UnitSystem::ToRGBBase255(1.0f), 255);
    EXPECT_EQ(UnitSystem::ToRGBBase255(0.5f), 127);
    EXPECT_EQ(UnitSystem::ToRGBBase255(0.0f), 0);
    EXPECT_EQ(UnitSystem::ToRGBBase255(std::numeric_limits<float>::quiet_NaN()), 0);
}

struct StoredCase {
    const char* name;
    int stored;  // -1: nothing stored
    DistanceUnits units;
};

void PrintTo(const StoredCase& c, std::ostream* out) {
    *out << c.name;
}

class StoredUnits : public Units, public testing::WithParamInterface<StoredCase> {};

// Adds the component directly instead of through Use(), which would overwrite the loaded value.
// The preference must be written before AddComponent, because it takes effect while the component
// is being created.
TEST_P(StoredUnits, TakeEffectWhenSystemConfigIsCreated) {
    if (GetParam().stored >= 0) {
        world().prefs().SetInt("metricSystem", GetParam().stored);
    }
    auto& config = Create("SystemConfig").AddComponent<Tarsel::SystemConfig>();
    EXPECT_EQ(config.unitSystem, GetParam().units);
    EXPECT_EQ(UnitSystem::Current(), GetParam().units);
}

// An absent key and 0 mean US; the values 1 and 2 both select metric, so the number is read as a
// flag rather than as an enum value.
INSTANTIATE_TEST_SUITE_P(Values, StoredUnits,
                         testing::Values(StoredCase{"Absent", -1, DistanceUnits::US},
                                         StoredCase{"Yards", 0, DistanceUnits::US},
                                         StoredCase{"Metres", 1, DistanceUnits::Metric},
                                         StoredCase{"AnyOther", 2, DistanceUnits::Metric}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Units, FixedRateSetsTheFixedStep) {
    Tarsel::SystemConfig& config = Use(DistanceUnits::US);
    // The rate is in steps per second, so 50 gives a step of 1 / 50 = 0.02 s.
    config.SetFixedUpdateRate(50);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);

    // The text is parsed in the current culture, so the comma in "72,5" is a decimal separator
    // only after this switch.
    engine::Culture::SetCurrent("es-ES");
    config.OnFixedRateUpdated("72,5");
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 1.0f / 72.5f);
    EXPECT_TRUE(log().errors().empty());

    // A zero rate and unreadable text are each rejected with one logged error, and the step stays
    // at 1 / 72.5. The log was empty just before, so the count of 2 belongs to these two calls.
    config.SetFixedUpdateRate(0);
    config.OnFixedRateUpdated("fast");
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 1.0f / 72.5f);
    EXPECT_EQ(log().errors().size(), 2u);
}

}  // namespace
