/*
 * Formats integers and floating point values by standard specifiers such as "N2" or "X8", and
 * passes other formats on to the custom pattern writer. AppendInteger and AppendFloating first
 * settle what depends on the kind of value: raw bits for "X", "D" and "R", and NaN and infinities.
 * The rest is turned into a FormatDecimal and goes through AppendStandardOrCustom, which rounds it
 * before a writer such as AppendFixed or AppendScientific lays out the digits. Those writers do
 * not round, so that order matters.
 */
#include "engine/core/FormatNumber.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "engine/core/FormatCustom.h"
#include "engine/core/FormatDecimal.h"
#include "engine/core/Log.h"

namespace engine::format_detail {

namespace {

// Precisions beyond this are clamped: the text would be useless and could be huge.
constexpr int kMaxPrecision = 999;

// Significant digits below which the shortest text of a float or double is never written in
// exponent form, so that 100000000f reads "100000000" while 1e9f reads "1E+09".
constexpr int kFloatPlainDigits = 9;
constexpr int kDoublePlainDigits = 17;

struct Standard {
    char letter;
    int precision;  // -1: the specifier's default
};

// "N2", "D", "x8": a letter and up to a few digits. Anything else is a custom format.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty()) {
        return Standard{'G', -1};
    }
    if (!std::isalpha(static_cast<unsigned char>(format[0]))) {
        return std::nullopt;
    }
    int precision = -1;
    // A non-digit after the letter makes it a custom format: "E+0" is custom, while "E0" is the
    // standard E with precision 0.
    for (char c : format.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
        // max turns the initial -1 into 0 for the first digit, and clamping at each step keeps a
        // long run of digits from overflowing.
        precision = std::min(kMaxPrecision, std::max(precision, 0) * 10 + (c - '0'));
    }
    return Standard{format[0], precision};
}

void WarnUnsupported(std::string_view format, const char* what) {
    Log::Warning("Format: \"" + std::string(format) + "\" is not a format for " + what +
                 "; the default format is used");
}

// Call it after rounding: -0.001 with "F2" has become zero by then and reads 0.00 without a minus.
void AppendSign(std::string& out, const FormatDecimal& number, const Culture::NumberData& culture) {
    if (number.negative && !number.IsZero()) {
        out += culture.negativeSign;
    }
}

// Integer part, then `decimals` fraction digits.
void AppendFixed(std::string& out, const FormatDecimal& number, int decimals, bool grouped,
                 const Culture::NumberData& culture) {
    const bool group = grouped && !culture.groupSeparator.empty() && !culture.groupSizes.empty();
    // A scale of zero or less means there are no integer digits, and a lone 0 stands in front of
    // the point.
    if (number.scale <= 0) {
        out += '0';
    }
    for (long place = number.scale; place >= 1; --place) {
        // Places past the stored digits read as '0': 1200 is held as digits 12 with scale 4.
        out += number.DigitAt(number.scale - place);
        if (group && place > 1 && IsGroupBoundary(culture.groupSizes, place - 1)) {
            out += culture.groupSeparator;
        }
    }
    if (decimals > 0) {
        out += culture.decimalSeparator;
        for (long q = 1; q <= decimals; ++q) {
            // A negative scale yields the zeros after the point: 0.05 has scale -1, so the indices
            // are -1 and 0.
            out += number.DigitAt(number.scale + q - 1);
        }
    }
}

void AppendExponent(std::string& out, long exponent, int minDigits, char letter,
                    const Culture::NumberData& culture) {
    out += letter;
    // The plus sign is always written here, unlike in custom patterns, where the pattern decides.
    out += exponent < 0 ? culture.negativeSign : culture.positiveSign;
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    }
    out += digits;
}

// d.dddE+xxx with `decimals` digits after the point (nullopt: as many as there are).
void AppendScientific(std::string& out, const FormatDecimal& number, std::optional<int> decimals,
                      char letter, int minExponentDigits, const Culture::NumberData& culture) {
    // Zero has no stored digits, and DigitAt then supplies the '0'.
    out += number.DigitAt(0);
    long count = decimals ? *decimals : static_cast<long>(number.digits.size()) - 1;
    if (count > 0) {
        out += culture.decimalSeparator;
        for (long i = 1; i <= count; ++i) {
            out += number.DigitAt(i);
        }
    }
    // The scale counts the digit before the point as well, so 1234 with scale 4 has exponent 3.
    // Zero is written with exponent 0.
    AppendExponent(out, number.IsZero() ? 0 : number.scale - 1, minExponentDigits, letter, culture);
}

// "G": plain while the number fits in maxDigits integer digits and is not tiny.
void AppendGeneral(std::string& out, const FormatDecimal& number, long maxDigits, char letter,
                   const Culture::NumberData& culture) {
    AppendSign(out, number, culture);
    // 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and becomes 1E-05.
    if (!number.IsZero() && (number.scale > maxDigits || number.scale < -3)) {
        AppendScientific(out, number, std::nullopt, letter == 'g' ? 'e' : 'E', 2, culture);
        return;
    }
    // The digits that reach past the integer part, so that none is lost: 0.05 has one digit and
    // scale -1, which makes 2 decimals.
    long decimals = std::max(0L, static_cast<long>(number.digits.size()) - number.scale);
    AppendFixed(out, number, static_cast<int>(decimals), false, culture);
}

void AppendPercent(std::string& out, const FormatDecimal& number, int decimals,
                   const Culture::NumberData& culture) {
    static constexpr const char* kPositive[] = {"n %", "n%", "%n", "% n"};
    static constexpr const char* kNegative[] = {"-n %", "-n%",  "-%n",  "%-n",  "%n-",  "n-%",
                                                "n%-",  "-% n", "n %-", "% n-", "% -n", "n- %"};
    const bool negative = number.negative && !number.IsZero();
    // The culture's pattern numbers index these tables, and clamping keeps an out-of-range number
    // inside them.
    const char* pattern = negative ? kNegative[std::clamp(culture.percentNegativePattern, 0, 11)]
                                   : kPositive[std::clamp(culture.percentPositivePattern, 0, 3)];
    for (const char* p = pattern; *p != '\0'; ++p) {
        switch (*p) {
            case 'n':
                AppendFixed(out, number, decimals, true, culture);
                break;
            case '-':
                // The pattern places the sign, which is why the percent case does not call
                // AppendSign.
                out += culture.negativeSign;
                break;
            case '%':
                out += culture.percentSymbol;
                break;
            default:
                out += *p;
                break;
        }
    }
}

// Tells "G" without a precision how many digits may stay plain, and chooses the wording of the
// warning.
enum class Source { Integer, Float, Double };

// Everything but "D", "X" and "R", which depend on the kind of value.
void AppendStandardOrCustom(std::string& out, FormatDecimal number, Source source,
                            std::string_view format, const Culture& culture) {
    const Culture::NumberData& data = culture.number();
    std::optional<Standard> standard = ParseStandard(format);
    if (!standard) {
        AppendCustomNumber(out, std::move(number), format, data);
        return;
    }
    const int precision = standard->precision;
    switch (standard->letter) {
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            int decimals = precision < 0 ? data.numberDecimalDigits : precision;
            // Counts from the first significant digit: 1234.567 with "F2" keeps 4 + 2 = 6 digits.
            // The number may turn into zero here, with its scale reset to 0.
            number.Round(number.scale + decimals);
            AppendSign(out, number, data);
            AppendFixed(out, number, decimals, standard->letter == 'N' || standard->letter == 'n',
                        data);
            return;
        }
        case 'E':
        case 'e': {
            int decimals = precision < 0 ? 6 : precision;
            // One digit more than the decimals, for the digit in front of the point.
            number.Round(decimals + 1);
            AppendSign(out, number, data);
            AppendScientific(out, number, decimals, standard->letter, 3, data);
            return;
        }
        case 'P':
        case 'p': {
            int decimals = precision < 0 ? data.percentDecimalDigits : precision;
            // Zero has to keep scale 0; with scale 2, AppendFixed would write two integer zeros.
            if (!number.IsZero()) {
                number.scale += 2;
            }
            number.Round(number.scale + decimals);
            AppendPercent(out, number, decimals, data);
            return;
        }
        case 'G':
        case 'g':
            // "G0" falls through to the default like a bare "G". With a precision it is also the
            // limit for plain form: 1234 with "G2" rounds to digits 12, and its scale 4 exceeds 2,
            // so it reads 1.2E+03.
            if (precision > 0) {
                number.Round(precision);
                AppendGeneral(out, number, precision, standard->letter, data);
            } else if (source == Source::Integer) {
                AppendSign(out, number, data);
                AppendFixed(out, number, 0, false, data);
            } else {
                long plain = source == Source::Float ? kFloatPlainDigits : kDoublePlainDigits;
                AppendGeneral(out, number, std::max(plain, static_cast<long>(number.digits.size())),
                              standard->letter, data);
            }
            return;
        default:
            WarnUnsupported(format,
                            source == Source::Integer ? "an integer" : "a floating point number");
            // "G" is handled above, so this recursion goes one level deep.
            AppendStandardOrCustom(out, std::move(number), source, "G", culture);
            return;
    }
}

std::string Hex(std::uint64_t bits, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    // The body runs before the test so that 0 still produces one digit.
    do {
        text.insert(text.begin(), digits[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    return text;
}

void AppendPadded(std::string& out, const std::string& digits, int precision) {
    // A precision of -1, meaning none was given, adds no padding.
    if (static_cast<int>(digits.size()) < precision) {
        out.append(static_cast<size_t>(precision) - digits.size(), '0');
    }
    out += digits;
}

// Takes the value twice: the magnitude and sign serve decimal output, the bits serve hexadecimal.
void AppendIntegerBits(std::string& out, std::uint64_t magnitude, bool negative, std::uint64_t bits,
                       std::string_view format, const Culture& culture) {
    std::optional<Standard> standard = ParseStandard(format);
    if (standard) {
        switch (standard->letter) {
            case 'D':
            case 'd':
            case 'R':
            case 'r': {
                // The sign goes out before the padding and does not count towards it: -5 with "D3"
                // is -005.
                if (negative) {
                    out += culture.negativeSign();
                }
                // A precision after "R" is ignored.
                int precision =
                    standard->letter == 'R' || standard->letter == 'r' ? 0 : standard->precision;
                AppendPadded(out, std::to_string(magnitude), precision);
                return;
            }
            case 'X':
            case 'x':
                AppendPadded(out, Hex(bits, standard->letter == 'X'), standard->precision);
                return;
            default:
                break;
        }
    }
    AppendStandardOrCustom(out, FormatDecimal::FromMagnitude(magnitude, negative), Source::Integer,
                           format, culture);
}

template <class F>
void AppendFloatingValue(std::string& out, F value, Source source, std::string_view format,
                         const Culture& culture) {
    const Culture::NumberData& data = culture.number();
    // NaN and the infinities have no decimal digits, so they must leave before FromShortest,
    // whatever the format asks for.
    if (std::isnan(value)) {
        out += data.nanSymbol;
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? data.positiveInfinitySymbol : data.negativeInfinitySymbol;
        return;
    }
    std::optional<Standard> standard = ParseStandard(format);
    if (standard) {
        switch (standard->letter) {
            case 'R':
            case 'r':
                // Replacing the whole format also drops any precision that came with the letter.
                format = "G";
                break;
            case 'D':
            case 'd':
            case 'X':
            case 'x':
                WarnUnsupported(format, "a floating point number");
                format = "G";
                break;
            default:
                break;
        }
    }
    // Converted in the value's own type F: 0.1f gives the single digit 1, whereas widening it to
    // double first would bring out extra digits.
    AppendStandardOrCustom(out, FormatDecimal::FromShortest(value), source, format, culture);
}

}  // namespace

void AppendInteger(std::string& out, std::int64_t value, int byteWidth, std::string_view format,
                   const Culture& culture) {
    std::uint64_t bits = static_cast<std::uint64_t>(value);
    // Sign extension is masked off for narrow types: -1 in one byte keeps 0xFF. Width 8 is left
    // out because shifting a 64-bit value by 64 is undefined.
    if (byteWidth > 0 && byteWidth < 8) {
        bits &= (std::uint64_t{1} << (8 * byteWidth)) - 1;
    }
    // Negates in unsigned arithmetic, so the smallest int64_t gives 2^63 where negating the signed
    // value would overflow.
    std::uint64_t magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    AppendIntegerBits(out, magnitude, value < 0, bits, format, culture);
}

// The width is not needed: an unsigned value has no sign extension to mask off, so it serves as
// both magnitude and bits.
void AppendInteger(std::string& out, std::uint64_t value, int, std::string_view format,
                   const Culture& culture) {
    AppendIntegerBits(out, value, false, value, format, culture);
}

void AppendFloating(std::string& out, double value, std::string_view format,
                    const Culture& culture) {
    AppendFloatingValue(out, value, Source::Double, format, culture);
}

// Kept apart from the double overload so that the float reaches the digit conversion unwidened.
void AppendFloating(std::string& out, float value, std::string_view format,
                    const Culture& culture) {
    AppendFloatingValue(out, value, Source::Float, format, culture);
}

}  // namespace engine::format_detail
