/*
 * Checks how text is turned into numbers and booleans under the rules of a culture, which decides
 * the decimal mark and the group separator. Tables of accepted and refused texts run through
 * parameterized tests, and single tests cover limits, special values and the current culture. A
 * parse returns a result that holds either the value or an error text. Reading strictly matters
 * more than reading much: a misplaced separator is refused, not skipped.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/NumberParse.h"

namespace {

using engine::Culture;

struct DoubleCase {
    const char* culture;
    const char* text;
    double value;
};

// GoogleTest finds this overload by argument type and uses it to name the case in its output;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const DoubleCase& c, std::ostream* out) {
    *out << c.culture << " \"" << c.text << "\"";
}

class ParsesDouble : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(ParsesDouble, InItsCulture) {
    const DoubleCase& c = GetParam();
    auto result = engine::ParseDouble(c.text, Culture::FromName(c.culture));
    ASSERT_TRUE(result) << result.error();
    // Compared without tolerance, so the parser must return the very double that the compiler
    // makes of the literal, even for 0.1 or 0.0015.
    EXPECT_EQ(*result, c.value);
    EXPECT_TRUE(result.error().empty());
}

// In es-ES the point groups and the comma is the decimal mark, so "1.234,5" is 1234.5. For fr-FR
// both a no-break space and a plain space work as group separators. A value too small for a
// double, such as 1e-400, becomes 0 and is not an error.
INSTANTIATE_TEST_SUITE_P(
    Accepted, ParsesDouble,
    ::testing::Values(DoubleCase{"", "1.5", 1.5}, DoubleCase{"", "  -2.25\t", -2.25},
                      DoubleCase{"", "+3", 3.0}, DoubleCase{"", ".5", 0.5},
                      DoubleCase{"", "5.", 5.0}, DoubleCase{"", "1,234,567.25", 1234567.25},
                      DoubleCase{"", "1e3", 1000.0}, DoubleCase{"", "1.5E-3", 0.0015},
                      DoubleCase{"", "2E+2", 200.0}, DoubleCase{"", "0.1", 0.1},
                      DoubleCase{"", "1e-400", 0.0}, DoubleCase{"en-US", "12,000", 12000.0},
                      DoubleCase{"es-ES", "1,5", 1.5}, DoubleCase{"es-ES", "1.234,5", 1234.5},
                      DoubleCase{"es-ES", "-0,25", -0.25}, DoubleCase{"de-DE", "1.000.000", 1e6},
                      DoubleCase{"fr-FR", "1\u00A0234,5", 1234.5},
                      DoubleCase{"fr-FR", "1 234,5", 1234.5}, DoubleCase{"ja-JP", "3.25", 3.25}));

struct Refused {
    const char* culture;
    const char* text;
    const char* reason;  // a part of the error text
};

void PrintTo(const Refused& c, std::ostream* out) {
    *out << c.culture << " \"" << c.text << "\"";
}

class RefusesDouble : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusesDouble, WithAReason) {
    const Refused& c = GetParam();
    auto result = engine::ParseDouble(c.text, Culture::FromName(c.culture));
    // The fallback value just feeds the failure message, which then shows what the text was
    // wrongly read as.
    ASSERT_FALSE(result) << "read as " << result.value_or(0);
    EXPECT_NE(result.error().find(c.reason), std::string::npos) << result.error();
    // Asking a failed result for its value throws the same exception as an empty std::optional.
    // The cast to void discards the unused return value.
    EXPECT_THROW((void)result.value(), std::bad_optional_access);
}

// A group separator needs digits before it and exactly three after it: "1,5" and "12,34.5" have
// too few, "123," has none. After the decimal mark a separator is no longer a group error but
// makes the text not a number, as in "1.5,000". Too large a value is refused, unlike one too
// small.
INSTANTIATE_TEST_SUITE_P(
    Rejected, RefusesDouble,
    ::testing::Values(Refused{"", "", "empty"}, Refused{"", "   ", "empty"},
                      Refused{"", "abc", "not a number"}, Refused{"", "1.2.3", "not a number"},
                      Refused{"", "1,5", "group separator"}, Refused{"", "12,34.5", "group"},
                      Refused{"", ",123", "group"}, Refused{"", "123,", "group"},
                      Refused{"", "1,,000", "group"}, Refused{"", "1.5,000", "not a number"},
                      Refused{"", "1e", "not a number"}, Refused{"", "1e+", "not a number"},
                      Refused{"", "- 5", "not a number"}, Refused{"", "5-", "not a number"},
                      Refused{"", "0x10", "not a number"}, Refused{"", ".", "not a number"},
                      Refused{"", "1 5", "not a number"}, Refused{"", "1e400", "out of range"},
                      Refused{"", "-1e400", "out of range"},
                      // A point in a decimal-comma culture is a group separator, never a decimal.
                      Refused{"es-ES", "1.5", "group separator"},
                      Refused{"de-DE", "2.75", "group separator"},
                      Refused{"es-ES", "1,2,3", "not a number"}));

TEST(NumberParse, FloatRangeAndSpecialValues) {
    const Culture& inv = Culture::Invariant();
    EXPECT_EQ(*engine::ParseFloat("0.1", inv), 0.1f);
    EXPECT_EQ(*engine::ParseFloat("3.4028235E+38", inv), std::numeric_limits<float>::max());
    // Fits a double but exceeds the largest float, about 3.4e38, so the range check must use the
    // target type.
    EXPECT_FALSE(engine::ParseFloat("1e39", inv));
    EXPECT_EQ(*engine::ParseFloat("1e-50", inv), 0.0f);
    EXPECT_TRUE(std::isnan(*engine::ParseDouble("NaN", inv)));
    EXPECT_TRUE(std::isnan(*engine::ParseFloat(" nan ", inv)));
    EXPECT_EQ(*engine::ParseDouble("Infinity", inv), std::numeric_limits<double>::infinity());
    EXPECT_EQ(*engine::ParseDouble("-infinity", inv), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(*engine::ParseDouble("-\u221E", inv), -std::numeric_limits<double>::infinity());
    // -0.0 compares equal to 0.0, so just the sign bit can show that the minus was kept.
    EXPECT_TRUE(std::signbit(*engine::ParseDouble("-0", inv)));
    // Long texts read exactly.
    EXPECT_EQ(*engine::ParseDouble("0.1000000000000000000000000000000001", inv), 0.1);
}

TEST(NumberParse, CurrentCultureIsTheDefault) {
    engine::World world;
    engine::World::Scope scope(world);
    // With no culture argument the current one applies, and at this point it takes a point as the
    // decimal mark.
    EXPECT_EQ(*engine::ParseDouble("2.5"), 2.5);
    Culture::SetCurrent("es-ES");
    EXPECT_EQ(*engine::ParseDouble("2,5"), 2.5);
    EXPECT_EQ(*engine::ParseFloat("2,5"), 2.5f);
    EXPECT_EQ(*engine::ParseInt("1.000"), 1000);
    // The text accepted above now fails: the point has become a group separator and is followed by
    // a single digit. Dropping it would have given 25.
    EXPECT_FALSE(engine::ParseDouble("2.5"));
    Culture::SetCurrent(Culture::Invariant());
}

struct IntCase {
    const char* culture;
    const char* text;
    std::int64_t value;
};

void PrintTo(const IntCase& c, std::ostream* out) {
    *out << c.culture << " \"" << c.text << "\"";
}

class ParsesInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParsesInt, InItsCulture) {
    const IntCase& c = GetParam();
    auto result = engine::ParseInt64(c.text, Culture::FromName(c.culture));
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(*result, c.value);
}

// Leading zeros do not switch to octal, so "007" is 7. The smallest value has a magnitude one
// above the largest, so its digits overflow if they are read as a positive number and negated
// afterwards.
INSTANTIATE_TEST_SUITE_P(
    Accepted, ParsesInt,
    ::testing::Values(IntCase{"", "0", 0}, IntCase{"", " 42 ", 42}, IntCase{"", "-17", -17},
                      IntCase{"", "+8", 8}, IntCase{"", "007", 7},
                      IntCase{"", "1,234,567", 1234567}, IntCase{"es-ES", "1.234", 1234},
                      IntCase{"fr-FR", "12 000", 12000},
                      IntCase{"", "9223372036854775807", std::numeric_limits<std::int64_t>::max()},
                      IntCase{"", "-9223372036854775808",
                              std::numeric_limits<std::int64_t>::min()}));

TEST(NumberParse, IntegerFailures) {
    const Culture& inv = Culture::Invariant();
    // "1.0" and "1e3" are whole numbers in value, but integer text allows neither a decimal mark
    // nor an exponent. "1,23" has a group of two digits.
    for (const char* text : {"", "1.0", "1e3", "12a", "a12", "--1", "1,23", "NaN", "0.5"}) {
        // Adds the current text to any failure message, since the checks below look the same for
        // each round.
        SCOPED_TRACE(text);
        auto result = engine::ParseInt(text, inv);
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error().empty());
    }
    EXPECT_FALSE(engine::ParseInt("1,5", Culture::FromName("es-ES")));
    // One above the largest int. The same digits with a minus, checked below, are exactly the
    // smallest int and must pass.
    auto big = engine::ParseInt("2147483648", inv);
    ASSERT_FALSE(big);
    EXPECT_NE(big.error().find("out of range"), std::string::npos);
    EXPECT_EQ(*engine::ParseInt("-2147483648", inv), std::numeric_limits<int>::min());
    EXPECT_FALSE(engine::ParseInt64("9223372036854775808", inv));
    EXPECT_FALSE(engine::ParseInt64("99999999999999999999999", inv));
    EXPECT_FALSE(engine::ParseInteger<std::uint8_t>("256", inv));
    // Must fail instead of wrapping round to the largest unsigned value; "-0" is still zero and so
    // is accepted.
    EXPECT_FALSE(engine::ParseInteger<unsigned>("-1", inv));
    EXPECT_EQ(*engine::ParseInteger<unsigned>("-0", inv), 0u);
    EXPECT_EQ(*engine::ParseInteger<std::uint64_t>("18446744073709551615", inv),
              std::numeric_limits<std::uint64_t>::max());
}

TEST(NumberParse, Bool) {
    for (const char* text : {"true", "True", " TRUE\n", "tRuE"}) {
        // The fallback is the opposite of the expected answer, so a failed parse cannot pass as a
        // correct one.
        EXPECT_EQ(engine::ParseBool(text).value_or(false), true) << text;
    }
    for (const char* text : {"false", "False", "\tFALSE "}) {
        EXPECT_EQ(engine::ParseBool(text).value_or(true), false) << text;
    }
    // The whole word has to match, so a prefix, an extra letter or a digit is refused.
    for (const char* text : {"", "1", "0", "yes", "truee", "t"}) {
        auto result = engine::ParseBool(text);
        EXPECT_FALSE(result) << text;
        EXPECT_FALSE(result.error().empty());
    }
}

}  // namespace
