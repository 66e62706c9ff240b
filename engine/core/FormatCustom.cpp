/*
 * Writes a decimal number according to a custom pattern in two walks over one section of it.
 * FindSection picks the section by sign, Analyse measures its placeholders, commas and scaling,
 * and the number is then scaled and rounded to what the section can show. If rounding leaves zero,
 * the section is chosen and measured again. The final walk emits digits and literals using those
 * measurements, so both walks have to agree on which characters are quoted, escaped or part of an
 * exponent.
 */
#include "engine/core/FormatCustom.h"

#include <algorithm>
#include <vector>

namespace engine::format_detail {

namespace {

constexpr std::string_view kPerMille = "\u2030";

// Length of the exponent marker at `at` ("E0", "E+0", "e-0": the letter and the sign), or 0 when
// the letter there is a plain literal.
size_t ExponentMarker(std::string_view format, size_t at) {
    // A sign without a zero after it does not count: "E+0" gives 2, "E0" gives 1, and "E+" gives
    // 0.
    if (at + 1 < format.size() && format[at + 1] == '0') {
        return 1;
    }
    if (at + 2 < format.size() && (format[at + 1] == '+' || format[at + 1] == '-') &&
        format[at + 2] == '0') {
        return 2;
    }
    return 0;
}

// Index just past a quoted literal opened at `at`.
size_t SkipQuoted(std::string_view format, size_t at) {
    size_t close = format.find(format[at], at + 1);
    // An unclosed quote swallows the rest of the format, semicolons included.
    return close == std::string_view::npos ? format.size() : close + 1;
}

// Start of section `wanted` (0 positive, 1 negative, 2 zero); the first section when that one is
// missing or empty.
size_t FindSection(std::string_view format, int wanted) {
    if (wanted == 0) {
        return 0;
    }
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // Quoted and escaped characters are stepped over so that a ';' inside them does not end a
        // section.
        if (c == '\'' || c == '"') {
            i = SkipQuoted(format, i);
            continue;
        }
        if (c == '\\') {
            // May step past the end after a trailing backslash; the loop condition copes with
            // that.
            i += 2;
            continue;
        }
        ++i;
        // i is already past the semicolon and so at the section's first character. In "0;;z",
        // section 1 is empty and gives 0, while section 2 gives 3.
        if (c == ';' && --wanted == 0) {
            return i < format.size() && format[i] != ';' ? i : 0;
        }
    }
    return 0;
}

// Positions count placeholders, not characters. "#,##0.00" gives placeholders 6, integerPlaces 4,
// firstZero 3, afterLastZero 6 and grouping true.
struct Layout {
    int placeholders = 0;    // '0' and '#' in the section
    int integerPlaces = -1;  // placeholders before the decimal point
    int firstZero = -1;      // index of the first '0' placeholder
    int afterLastZero = 0;   // placeholders up to and including the last '0'
    bool grouping = false;
    int scaleShift = 0;  // powers of ten added by '%', '\u2030' and scaling commas
    bool scientific = false;
};

Layout Analyse(std::string_view format, size_t start) {
    Layout layout;
    int commaPosition = -1;  // placeholders seen at the last run of commas
    int commaRun = 0;
    for (size_t i = start; i < format.size() && format[i] != ';';) {
        char c = format[i];
        // The per mille sign takes several chars in UTF-8, so it is compared as a string before
        // the switch on single chars.
        if (format.compare(i, kPerMille.size(), kPerMille) == 0) {
            layout.scaleShift += 3;
            i += kPerMille.size();
            continue;
        }
        switch (c) {
            case '#':
                ++layout.placeholders;
                break;
            case '0':
                if (layout.firstZero < 0) {
                    layout.firstZero = layout.placeholders;
                }
                ++layout.placeholders;
                layout.afterLastZero = layout.placeholders;
                break;
            case '.':
                // The first point fixes the split; later points change nothing.
                if (layout.integerPlaces < 0) {
                    layout.integerPlaces = layout.placeholders;
                }
                break;
            case ',':
                // Commas ahead of the first placeholder or after the point have no effect.
                if (layout.placeholders > 0 && layout.integerPlaces < 0) {
                    // Same position as the previous comma means they are adjacent as far as digits
                    // go, so they form one run. "0,," ends with a run of 2 and shifts by -6, which
                    // writes 1234567890 as 1235.
                    if (commaPosition == layout.placeholders) {
                        ++commaRun;
                    } else {
                        // An earlier comma with placeholders after it groups the digits.
                        if (commaPosition >= 0) {
                            layout.grouping = true;
                        }
                        commaPosition = layout.placeholders;
                        commaRun = 1;
                    }
                }
                break;
            case '%':
                layout.scaleShift += 2;
                break;
            case '\'':
            case '"':
                i = SkipQuoted(format, i);
                continue;
            case '\\':
                i += 2;
                continue;
            case 'E':
            case 'e':
                if (size_t marker = ExponentMarker(format, i)) {
                    layout.scientific = true;
                    i += marker;
                    // The exponent's zeros are skipped here so that they are not counted as digit
                    // placeholders.
                    while (i < format.size() && format[i] == '0') {
                        ++i;
                    }
                    continue;
                }
                break;
            default:
                break;
        }
        ++i;
    }
    if (layout.integerPlaces < 0) {
        layout.integerPlaces = layout.placeholders;
    }
    if (commaPosition >= 0) {
        // Commas right before the point scale; anywhere else they group.
        if (commaPosition == layout.integerPlaces) {
            layout.scaleShift -= 3 * commaRun;
        } else {
            layout.grouping = true;
        }
    }
    return layout;
}

// The minus sign is written whatever the pattern says, the plus sign only for a pattern with "+".
// Short exponents are padded with zeros to minDigits.
void AppendExponent(std::string& out, long exponent, int minDigits, bool showPlus,
                    const Culture::NumberData& culture) {
    if (exponent < 0) {
        out += culture.negativeSign;
    } else if (showPlus) {
        out += culture.positiveSign;
    }
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    }
    out += digits;
}

}  // namespace

// The number is taken by value because scaling and rounding change it in place.
void AppendCustomNumber(std::string& out, FormatDecimal number, std::string_view format,
                        const Culture::NumberData& culture) {
    // Zero is tested first, so a negative zero uses the zero section and not the negative one.
    size_t section = FindSection(format, number.IsZero() ? 2 : number.negative ? 1 : 0);
    Layout layout;
    // Runs at most twice: a second round starts only with a number that is already zero, and that
    // leaves the loop right after Analyse.
    for (;;) {
        layout = Analyse(format, section);
        if (number.IsZero()) {
            break;
        }
        // Changing the scale multiplies by a power of ten without touching the digits: 0.25 under
        // "0%" goes from scale 0 to 2 and reads 25.
        number.scale += layout.scaleShift;
        // Fixed form keeps all integer digits plus one digit per fraction placeholder: 1234.567
        // under "0.00" keeps 4 + 3 - 1 = 6 digits, giving 1234.57. Scientific form keeps one digit
        // per placeholder.
        long keep = layout.scientific ? layout.placeholders
                                      : static_cast<long>(number.scale) + layout.placeholders -
                                            layout.integerPlaces;
        number.Round(keep);
        if (!number.IsZero()) {
            break;
        }
        // Rounded away to nothing: the zero section writes it, if there is one.
        size_t zeroSection = FindSection(format, 2);
        if (zeroSection == section) {
            break;
        }
        section = zeroSection;
    }

    // IsGroupBoundary indexes the sizes and needs at least one, so an empty list turns grouping
    // off.
    const bool ungroupable = culture.groupSeparator.empty() || culture.groupSizes.empty();
    const bool grouping = layout.grouping && !ungroupable;
    const int integerPlaces = layout.integerPlaces;
    // From the first '0' up to the point, places are filled even if a later one is '#': "0##"
    // needs 3 digits and writes 5 as 005.
    const long minInteger = layout.firstZero >= 0 && layout.firstZero < integerPlaces
                                ? integerPlaces - layout.firstZero
                                : 0;
    const long minFraction =
        layout.afterLastZero > integerPlaces ? layout.afterLastZero - integerPlaces : 0;
    // Integer digits of the number as written: in scientific form one per integer placeholder.
    const long shown = layout.scientific ? integerPlaces : number.scale;
    const long fractionDigits = std::max(0L, static_cast<long>(number.digits.size()) - shown);

    // A minus sign only in front of a value that does not read as zero.
    if (number.negative && section == 0 && !number.IsZero()) {
        out += culture.negativeSign;
    }

    long position = integerPlaces;  // integer place of the next integer placeholder
    long fractionPlace = 0;         // fraction places written so far
    bool pointSeen = false;
    bool leadingWritten = false;
    bool exponentWritten = false;

    auto writeIntegerDigit = [&](long place, char digit) {
        out += digit;
        // Separators follow the digit's place in the number, not the comma's place in the pattern,
        // and none follows the last integer digit.
        if (grouping && place > 1 && IsGroupBoundary(culture.groupSizes, place - 1)) {
            out += culture.groupSeparator;
        }
    };
    // The integer digits beyond the placeholders all go where the first placeholder is.
    auto writeLeading = [&]() {
        if (leadingWritten) {
            return;
        }
        leadingWritten = true;
        // For 1234 under "0-00" there are three integer placeholders, so the first one writes 1
        // and then its own 2, giving 12-34.
        for (long place = shown; place > integerPlaces; --place) {
            writeIntegerDigit(place, number.DigitAt(shown - place));
        }
    };

    for (size_t i = section; i < format.size() && format[i] != ';';) {
        char c = format[i];
        if (format.compare(i, kPerMille.size(), kPerMille) == 0) {
            out += culture.perMilleSymbol;
            i += kPerMille.size();
            continue;
        }
        switch (c) {
            case '#':
            case '0':
                writeLeading();
                if (!pointSeen) {
                    // '#' and '0' share this code because minInteger already records which places
                    // must be filled. A place above both limits writes nothing, so zero under "#"
                    // produces no digit.
                    if (position <= shown) {
                        writeIntegerDigit(position, number.DigitAt(shown - position));
                    } else if (position <= minInteger) {
                        writeIntegerDigit(position, '0');
                    }
                    --position;
                } else {
                    ++fractionPlace;
                    if (fractionPlace <= fractionDigits || fractionPlace <= minFraction) {
                        // DigitAt supplies the zeros on both sides of the stored digits: 0.05 has
                        // scale -1, so its first fraction place asks for index -1 and gets '0'.
                        out += number.DigitAt(shown + fractionPlace - 1);
                    }
                }
                break;
            case '.':
                // Needed for patterns without integer placeholders: 12.5 under ".00" writes its 12
                // here and ends as 12.50.
                writeLeading();
                if (!pointSeen) {
                    pointSeen = true;
                    // The separator appears only if a fraction digit will follow, so 5 under
                    // "0.##" stays "5".
                    if (minFraction > 0 ||
                        (layout.placeholders > integerPlaces && fractionDigits > 0)) {
                        out += culture.decimalSeparator;
                    }
                }
                break;
            case ',':
                break;
            // Only the symbol is written; the factor of 100 is already in the scale.
            case '%':
                out += culture.percentSymbol;
                break;
            case '\'':
            case '"': {
                // An unclosed quote runs to the end of the format.
                size_t close = format.find(c, i + 1);
                if (close == std::string_view::npos) {
                    out.append(format.substr(i + 1));
                    i = format.size();
                } else {
                    out.append(format.substr(i + 1, close - i - 1));
                    i = close + 1;
                }
                continue;
            }
            case '\\':
                // A backslash at the very end has nothing to escape and writes nothing.
                if (i + 1 < format.size()) {
                    out += format[i + 1];
                }
                i += 2;
                continue;
            case 'E':
            case 'e': {
                size_t marker = ExponentMarker(format, i);
                if (exponentWritten || marker == 0) {
                    out += c;
                    break;
                }
                // Read before i moves past the marker, since the sign is found relative to the
                // letter.
                bool showPlus = marker == 2 && format[i + 1] == '+';
                i += marker;
                int zeros = 0;
                while (i < format.size() && format[i] == '0') {
                    ++zeros;
                    ++i;
                }
                // The digits shown before the point are taken off the scale: 1234 under "0.0E+0"
                // rounds to digits 12 with scale 4, so the exponent is 4 - 1 = 3 and the text
                // 1.2E+3.
                long exponent =
                    number.IsZero() ? 0 : static_cast<long>(number.scale) - integerPlaces;
                out += c;
                AppendExponent(out, exponent, std::min(zeros, 10), showPlus, culture);
                exponentWritten = true;
                continue;
            }
            default:
                out += c;
                break;
        }
        ++i;
    }
}

}  // namespace engine::format_detail
