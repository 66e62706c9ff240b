/*
 * Pins down the text that numbers get from standard and custom formats. Tables run many values
 * through many formats, and single tests cover special values, integer widths, format sections and
 * culture separators. A thread through all of it is that floating-point values are rounded from
 * their shortest round-trip decimal and not from their exact binary value, with halves going away
 * from zero. Most expected texts are in the invariant culture; for es-ES the main table derives
 * them by swapping separators.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"

namespace {

using engine::Culture;
using engine::ToString;

const Culture& Spanish() {
    // Built on first use and kept for the rest of the run, so the returned reference stays valid.
    static const Culture culture = Culture::FromName("es-ES");
    return culture;
}

// Each value against every format, in the invariant culture and in es-ES (decimal comma, point
// groups). The es-ES text is the invariant one with the separators swapped, so one column per
// format holds both.
struct Row {
    double value;
    std::vector<std::string> texts;  // in the order of kFormats
};

// The position here ties a format to its text in each Row, so a format added or moved needs the
// same change in all the rows.
const std::vector<std::string> kFormats = {
    "",   "0",  "00", "0.00", "0.##", "00.00", "###.00", "##.00", "0.0", "#,##0",
    "N0", "N1", "N2", "F0",   "F1",   "F2",    "P0",     "0.#",   "E2",  "G3"};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.value;
}

// Swaps both characters in a single pass, since two replacements in a row would merge them.
// "1,234.5" becomes "1.234,5".
std::string SwapSeparators(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c == '.' ? ',' : c == ',' ? '.' : c;
    }
    return out;
}

class FormatTable : public ::testing::TestWithParam<Row> {};

TEST_P(FormatTable, InvariantAndDecimalComma) {
    const Row& row = GetParam();
    // Stops before a row with too few texts is read past its end.
    ASSERT_EQ(row.texts.size(), kFormats.size());
    for (size_t i = 0; i < kFormats.size(); ++i) {
        SCOPED_TRACE("value " + std::to_string(row.value) + " format \"" + kFormats[i] + "\"");
        EXPECT_EQ(ToString(row.value, kFormats[i], Culture::Invariant()), row.texts[i]);
        EXPECT_EQ(ToString(row.value, kFormats[i], Spanish()), SwapSeparators(row.texts[i]));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(RoundingEdges, FormatTable, ::testing::Values(
    //        ""         "0"   "00"   "0.00"  "0.##" "00.00"  "###.00" "##.00" "0.0" "#,##0" "N0"  "N1"   "N2"    "F0"  "F1"   "F2"    "P0"     "0.#"  "E2"          "G3"
    Row{0.5,   {"0.5",   "1",  "01",  "0.50", "0.5", "00.50", ".50",   ".50",  "0.5", "1",    "1",  "0.5", "0.50", "1",  "0.5", "0.50", "50 %",  "0.5", "5.00E-001", "0.5"}},
    Row{1.5,   {"1.5",   "2",  "02",  "1.50", "1.5", "01.50", "1.50",  "1.50", "1.5", "2",    "2",  "1.5", "1.50", "2",  "1.5", "1.50", "150 %", "1.5", "1.50E+000", "1.5"}},
    Row{2.5,   {"2.5",   "3",  "03",  "2.50", "2.5", "02.50", "2.50",  "2.50", "2.5", "3",    "3",  "2.5", "2.50", "3",  "2.5", "2.50", "250 %", "2.5", "2.50E+000", "2.5"}},
    Row{-0.5,  {"-0.5",  "-1", "-01", "-0.50", "-0.5", "-00.50", "-.50", "-.50", "-0.5", "-1", "-1", "-0.5", "-0.50", "-1", "-0.5", "-0.50", "-50 %", "-0.5", "-5.00E-001", "-0.5"}},
    Row{0.125, {"0.125", "0",  "00",  "0.13", "0.13", "00.13", ".13",  ".13",  "0.1", "0",    "0",  "0.1", "0.13", "0",  "0.1", "0.13", "13 %",  "0.1", "1.25E-001", "0.125"}},
    Row{0.005, {"0.005", "0",  "00",  "0.01", "0.01", "00.01", ".01",  ".01",  "0.0", "0",    "0",  "0.0", "0.01", "0",  "0.0", "0.01", "1 %",   "0",   "5.00E-003", "0.005"}},
    Row{5.5,   {"5.5",   "6",  "06",  "5.50", "5.5", "05.50", "5.50",  "5.50", "5.5", "6",    "6",  "5.5", "5.50", "6",  "5.5", "5.50", "550 %", "5.5", "5.50E+000", "5.5"}},
    Row{2.675, {"2.675", "3",  "03",  "2.68", "2.68", "02.68", "2.68", "2.68", "2.7", "3",    "3",  "2.7", "2.68", "3",  "2.7", "2.68", "268 %", "2.7", "2.68E+000", "2.68"}},
    Row{1234567.891, {"1234567.891", "1234568", "1234568", "1234567.89", "1234567.89", "1234567.89", "1234567.89", "1234567.89", "1234567.9", "1,234,568",
                      "1,234,568", "1,234,567.9", "1,234,567.89", "1234568", "1234567.9", "1234567.89", "123,456,789 %", "1234567.9", "1.23E+006", "1.23E+06"}},
    Row{-1234567.891, {"-1234567.891", "-1234568", "-1234568", "-1234567.89", "-1234567.89", "-1234567.89", "-1234567.89", "-1234567.89", "-1234567.9", "-1,234,568",
                       "-1,234,568", "-1,234,567.9", "-1,234,567.89", "-1234568", "-1234567.9", "-1234567.89", "-123,456,789 %", "-1234567.9", "-1.23E+006", "-1.23E+06"}},
    Row{0.0,   {"0",     "0",  "00",  "0.00", "0",   "00.00", ".00",   ".00",  "0.0", "0",    "0",  "0.0", "0.00", "0",  "0.0", "0.00", "0 %",   "0",   "0.00E+000", "0"}},
    // No minus sign on anything that reads as zero.
    Row{-0.0,  {"0",     "0",  "00",  "0.00", "0",   "00.00", ".00",   ".00",  "0.0", "0",    "0",  "0.0", "0.00", "0",  "0.0", "0.00", "0 %",   "0",   "0.00E+000", "0"}},
    Row{-0.004, {"-0.004", "0", "00", "0.00", "0",   "00.00", ".00",   ".00",  "0.0", "0",    "0",  "0.0", "0.00", "0",  "0.0", "0.00", "0 %",   "0",   "-4.00E-003", "-0.004"}},
    Row{1e20,  {"1E+20", "100000000000000000000", "100000000000000000000", "100000000000000000000.00", "100000000000000000000", "100000000000000000000.00",
                "100000000000000000000.00", "100000000000000000000.00", "100000000000000000000.0", "100,000,000,000,000,000,000",
                "100,000,000,000,000,000,000", "100,000,000,000,000,000,000.0", "100,000,000,000,000,000,000.00", "100000000000000000000",
                "100000000000000000000.0", "100000000000000000000.00", "10,000,000,000,000,000,000,000 %", "100000000000000000000", "1.00E+020", "1E+20"}},
    Row{999.995, {"999.995", "1000", "1000", "1000.00", "1000", "1000.00", "1000.00", "1000.00", "1000.0", "1,000",
                  "1,000", "1,000.0", "1,000.00", "1000", "1000.0", "1000.00", "100,000 %", "1000", "1.00E+003", "1E+03"}}));
// clang-format on

TEST(FormatNumber, NotANumberAndInfinitiesIgnoreTheFormat) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // No format may add anything, not even the percent sign of "P0", and the culture makes no
    // difference.
    for (const std::string& format : kFormats) {
        for (const Culture* culture : {&Culture::Invariant(), &Spanish()}) {
            SCOPED_TRACE(format);
            EXPECT_EQ(ToString(nan, format, *culture), "NaN");
            EXPECT_EQ(ToString(inf, format, *culture), "Infinity");
            EXPECT_EQ(ToString(-inf, format, *culture), "-Infinity");
            // Covers the float overload as well.
            EXPECT_EQ(ToString(static_cast<float>(-inf), format, *culture), "-Infinity");
        }
    }
}

// Float cases are also stored as double, and isFloat tells the test to narrow the value before
// formatting it.
struct Shortest {
    double value;
    bool isFloat;
    const char* text;
};

void PrintTo(const Shortest& c, std::ostream* out) {
    *out << c.text;
}

class DefaultFloatText : public ::testing::TestWithParam<Shortest> {};

// The default text of a float or double is its shortest round-trip decimal.
TEST_P(DefaultFloatText, IsTheShortestRoundTrip) {
    const Shortest& c = GetParam();
    // Narrowing selects the float overload. Left as a double, the float nearest to 0.1 would need
    // many more digits than "0.1".
    std::string text = c.isFloat ? ToString(static_cast<float>(c.value), "", Culture::Invariant())
                                 : ToString(c.value, "", Culture::Invariant());
    EXPECT_EQ(text, c.text);
    // "R" for floats and "G" without a precision for doubles must give the same text as the empty
    // format.
    EXPECT_EQ(c.isFloat ? ToString(static_cast<float>(c.value), "R", Culture::Invariant())
                        : ToString(c.value, "G", Culture::Invariant()),
              c.text);
}

// The cases sit on both sides of the switch to exponents. A float is still plain at 1e8 and not at
// 1e9, a double is plain at 1e16 and not at 1e17, and on the small side 0.0001 is plain while
// 0.00001 is "1E-05". A float can't hold 123456789 exactly; eight digits are enough to identify
// the nearest one, and the last place is filled with a zero.
INSTANTIATE_TEST_SUITE_P(
    Values, DefaultFloatText,
    ::testing::Values(Shortest{0.1, true, "0.1"}, Shortest{1e-7, true, "1E-07"},
                      Shortest{0.0001, true, "0.0001"}, Shortest{0.00001, true, "1E-05"},
                      Shortest{1.0 / 3.0, true, "0.33333334"}, Shortest{1e8, true, "100000000"},
                      Shortest{1e9, true, "1E+09"}, Shortest{16777216.0, true, "16777216"},
                      Shortest{123456789.0, true, "123456790"}, Shortest{-60, true, "-60"},
                      Shortest{3.4028234663852886e38, true, "3.4028235E+38"},
                      Shortest{0.1 + 0.2, false, "0.30000000000000004"},
                      Shortest{1.0 / 3.0, false, "0.3333333333333333"},
                      Shortest{1e16, false, "10000000000000000"}, Shortest{1e17, false, "1E+17"},
                      Shortest{1.7976931348623157e308, false, "1.7976931348623157E+308"},
                      Shortest{5e-324, false, "5E-324"}, Shortest{-2.5e-5, false, "-2.5E-05"}));

TEST(FormatNumber, FloatIsRoundedFromItsOwnShortestDecimal) {
    // 0.125f is exact; 2.675 is 2.67499999... in binary, but its shortest text is "2.675".
    EXPECT_EQ(ToString(0.125f, "0.00", Culture::Invariant()), "0.13");
    EXPECT_EQ(ToString(2.675, "0.00", Culture::Invariant()), "2.68");
    EXPECT_EQ(ToString(2.675, "F2", Culture::Invariant()), "2.68");
    // In binary 1.005 lies slightly below the half, so rounding the exact value would give "1".
    // The shortest decimal gives 1.01.
    EXPECT_EQ(ToString(1.005, "0.##", Culture::Invariant()), "1.01");
    // 0.1f is 0.100000001490116..., yet reads "0.1" and pads with zeros.
    EXPECT_EQ(ToString(0.1f, "F10", Culture::Invariant()), "0.1000000000");
    EXPECT_EQ(ToString(1.5f, "", Spanish()), "1,5");
    EXPECT_EQ(ToString(5.5f, "00", Culture::Invariant()), "06");
}

struct IntegerCase {
    // The lowest 64-bit value is among the cases because its magnitude doesn't fit the signed
    // type, so simply negating it would overflow.
    std::int64_t value;
    const char* format;
    const char* text;
};

void PrintTo(const IntegerCase& c, std::ostream* out) {
    *out << c.value << " \"" << c.format << "\"";
}

class IntegerFormats : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerFormats, Invariant) {
    const IntegerCase& c = GetParam();
    EXPECT_EQ(ToString(c.value, c.format, Culture::Invariant()), c.text);
}

// "D" pads the digits and leaves the sign out of the count, so -5 under "D2" is "-05". Commas
// after the last digit placeholder each divide by 1000: "#,##0," turns 1234567 into 1,235 and
// "0,," turns it into 1. Sections separated by semicolons serve positive, negative and zero
// values; an empty negative section falls back to the first one with a minus, so "0;;'zero'" gives
// "-5". A lone "#" writes nothing for zero.
INSTANTIATE_TEST_SUITE_P(
    Values, IntegerFormats,
    ::testing::Values(
        IntegerCase{5, "", "5"}, IntegerCase{5, "D2", "05"}, IntegerCase{-5, "D2", "-05"},
        IntegerCase{123, "D2", "123"}, IntegerCase{0, "D2", "00"}, IntegerCase{7, "D3", "007"},
        IntegerCase{5, "0", "5"}, IntegerCase{5, "00", "05"},
        IntegerCase{1234567, "N0", "1,234,567"}, IntegerCase{-1234, "N2", "-1,234.00"},
        IntegerCase{1000, "", "1000"}, IntegerCase{1000, "G2", "1E+03"},
        IntegerCase{12345, "G3", "1.23E+04"}, IntegerCase{12345, "E2", "1.23E+004"},
        IntegerCase{12345, "e1", "1.2e+004"}, IntegerCase{1, "P0", "100 %"},
        IntegerCase{1234567, "#,##0,", "1,235"}, IntegerCase{1234567, "0,,", "1"},
        IntegerCase{255, "X", "FF"}, IntegerCase{255, "x4", "00ff"},
        IntegerCase{-1, "X", "FFFFFFFFFFFFFFFF"},
        IntegerCase{1234567890, "(###) ###-####", "(123) 456-7890"},
        IntegerCase{5, "0 'kg'", "5 kg"}, IntegerCase{5, "\\#0", "#5"},
        IntegerCase{-5, "0;(0)", "(5)"}, IntegerCase{0, "0;(0);'zero'", "zero"},
        IntegerCase{-5, "0;;'zero'", "-5"}, IntegerCase{12, "0000", "0012"},
        IntegerCase{12345, "00", "12345"}, IntegerCase{0, "#", ""},
        IntegerCase{std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
        IntegerCase{std::numeric_limits<std::int64_t>::min(), "N0", "-9,223,372,036,854,775,808"}));

TEST(FormatNumber, IntegerWidthsAndSigns) {
    // Negative values in hexadecimal show the two's complement at the width of their own type: two
    // digits for 8 bits, four for 16 and eight for 32.
    EXPECT_EQ(ToString(std::int8_t{-1}, "X", Culture::Invariant()), "FF");
    EXPECT_EQ(ToString(std::int16_t{-2}, "X", Culture::Invariant()), "FFFE");
    EXPECT_EQ(ToString(-1, "X8", Culture::Invariant()), "FFFFFFFF");
    EXPECT_EQ(ToString(std::uint8_t{200}, "", Culture::Invariant()), "200");
    // This value is beyond the signed 64-bit range, so the unsigned type has to be kept all the
    // way.
    EXPECT_EQ(ToString(std::numeric_limits<std::uint64_t>::max(), "N0", Culture::Invariant()),
              "18,446,744,073,709,551,615");
    EXPECT_EQ(ToString(std::numeric_limits<std::int32_t>::min(), "D", Culture::Invariant()),
              "-2147483648");
    EXPECT_EQ(ToString(-7L, "R", Culture::Invariant()), "-7");
}

TEST(FormatNumber, CustomFormatDetails) {
    const Culture& inv = Culture::Invariant();
    // 12345 is 1.2345 times ten to the 4th; two decimals remain, and the exponent is padded to two
    // digits with its plus sign.
    EXPECT_EQ(ToString(12345.0, "0.00E+00", inv), "1.23E+04");
    // With "e-0" the exponent isn't padded, and the letter keeps its lower case.
    EXPECT_EQ(ToString(0.00012345, "0.0e-0", inv), "1.2e-4");
    // Three places before the point put three digits there: 123.45 with exponent 2, rounded to
    // 123.5.
    EXPECT_EQ(ToString(12345.0, "##0.0E+0", inv), "123.5E+2");
    // Zero takes exponent 0, and its optional decimals disappear along with the point.
    EXPECT_EQ(ToString(0.0, "0.###E+0", inv), "0E+0");
    // The percent sign multiplies by 100 before rounding, so 25.6 becomes 26.
    EXPECT_EQ(ToString(0.256, "0%", inv), "26%");
    EXPECT_EQ(ToString(0.256, "0.0%", inv), "25.6%");
    // The per mille sign multiplies by 1000: 12.5 rounds to 13.
    EXPECT_EQ(ToString(0.0125, "0\u2030", inv), "13\u2030");
    // Without a place before the point no zero is written there, but real integer digits are never
    // dropped, as the next case shows.
    EXPECT_EQ(ToString(0.5, ".00", inv), ".50");
    EXPECT_EQ(ToString(12.5, ".00", inv), "12.50");
    EXPECT_EQ(ToString(123.456, "00.00", inv), "123.46");
    EXPECT_EQ(ToString(5.0, "#,##0.00", inv), "5.00");
    // The padding zeros are grouped like any other digits.
    EXPECT_EQ(ToString(5.0, "0,000", inv), "0,005");
    EXPECT_EQ(ToString(1.5, "0.00;(0.00);'zero'", inv), "1.50");
    // The negative section formats the magnitude, so only the parentheses mark the sign.
    EXPECT_EQ(ToString(-1.5, "0.00;(0.00);'zero'", inv), "(1.50)");
    EXPECT_EQ(ToString(0.0, "0.00;(0.00);'zero'", inv), "zero");
    // Rounded to nothing in the negative section: written by the zero section.
    EXPECT_EQ(ToString(-0.001, "0.00;(0.00);'zero'", inv), "zero");
    // With no zero section the first section writes the result, without a minus.
    EXPECT_EQ(ToString(-0.001, "0.00;(0.00)", inv), "0.00");
    // A semicolon inside quotes is plain text and doesn't begin a new section.
    EXPECT_EQ(ToString(3.0, "'a;b' 0", inv), "a;b 3");
    EXPECT_EQ(ToString(3.0, "0 \"m\"", inv), "3 m");
    EXPECT_EQ(ToString(4.0, "0.0m", inv), "4.0m");
    EXPECT_EQ(ToString(7.5, "0.00\u00ba", inv), "7.50\u00ba");
    // A format without digit places is written as it stands, and a negative value still gets its
    // minus in front.
    EXPECT_EQ(ToString(5.0, "abc", inv), "abc");
    EXPECT_EQ(ToString(-5.0, "abc", inv), "-abc");
}

TEST(FormatNumber, CulturesWriteTheirOwnSeparatorsAndPercent) {
    const double value = 1234567.891;
    EXPECT_EQ(ToString(value, "N2", Culture::FromName("de-DE")), "1.234.567,89");
    // French and Russian groups are separated by a no-break space, which looks like a normal space
    // but doesn't compare equal to one.
    EXPECT_EQ(ToString(value, "N2", Culture::FromName("fr-FR")), "1\u00A0234\u00A0567,89");
    EXPECT_EQ(ToString(value, "#,##0.0", Culture::FromName("ru-RU")), "1\u00A0234\u00A0567,9");
    EXPECT_EQ(ToString(value, "N2", Culture::FromName("en-US")), "1,234,567.89");
    EXPECT_EQ(ToString(value, "N2", Culture::FromName("ja-JP")), "1,234,567.89");
    // Here the percent sign follows directly, while the invariant culture below puts a space
    // before it.
    EXPECT_EQ(ToString(0.5, "P0", Culture::FromName("en-US")), "50%");
    EXPECT_EQ(ToString(-0.5, "P0", Culture::FromName("ko-KR")), "-50%");
    EXPECT_EQ(ToString(0.5, "P1", Culture::FromName("fr-FR")), "50,0 %");
    EXPECT_EQ(ToString(0.5, "P0", Culture::Invariant()), "50 %");
}

TEST(FormatNumber, GroupSizesOfACustomCulture) {
    Culture::NumberData number;
    // Sizes count from the decimal point to the left and the last one repeats: 1234567 splits into
    // 567, then 34, then 12.
    number.groupSizes = {3, 2};
    const Culture indian("hi-test", number, Culture::DateData());
    EXPECT_EQ(ToString(1234567.0, "N0", indian), "12,34,567");
    EXPECT_EQ(ToString(1234567, "#,##0", indian), "12,34,567");
    // A final zero ends the grouping, so after the first three digits the rest stays in one piece.
    number.groupSizes = {3, 0};
    const Culture once("once-test", number, Culture::DateData());
    EXPECT_EQ(ToString(1234567890, "N0", once), "1234567,890");
}

}  // namespace
