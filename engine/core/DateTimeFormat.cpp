/*
 * Writes a date and time as text from a pattern. DateTime::ToString maps a one-letter format to a
 * pattern, taken from the culture or from the fixed constants, and hands longer formats over as
 * they are. Writer::Write then walks the pattern by runs of equal characters, deals with quotes,
 * backslash and '%' itself, and passes the rest to Field, which writes a value or returns false to
 * have the run copied literally. The run length picks the form: d, dd, ddd and dddd can give 7,
 * 07, Fri and Friday.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine {

namespace {

// The quotes around ':' matter: bare, it would be replaced by the culture's time separator.
constexpr std::string_view kSortable = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
constexpr std::string_view kRoundTrip = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffzzz";
// The Z is plain text, so the time has to be converted to UTC first, as ToString does.
constexpr std::string_view kUniversalSortable = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
// Bare, the M in GMT would be written as the month number.
constexpr std::string_view kRfc1123 = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";

// minDigits pads but does not cut: 7 with 2 gives 07, while 2024 with 2 stays 2024.
void AppendNumber(std::string& out, long value, int minDigits) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) {
        out += '-';
    }
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    }
    out += digits;
}

// The choice is made per index, so a list that is too short falls back for the entries it lacks.
// The static empty string gives the returned reference something lasting to refer to.
const std::string& Name(const std::vector<std::string>& names,
                        const std::vector<std::string>& fallback, size_t index) {
    const std::vector<std::string>& table = names.size() > index ? names : fallback;
    static const std::string empty;
    return table.size() > index ? table[index] : empty;
}

// The first character (not byte) of a designator, for "t".
std::string_view FirstCharacter(std::string_view text) {
    return text.substr(0, utf8::OffsetAfterCharacters(text, 1));
}

// -330 gives -5, -05 and -05:30 for counts 1, 2 and 3. The sign is taken from the whole offset
// because -30 / 60 is 0 and would lose it. The colon is fixed, whatever the culture.
void AppendOffset(std::string& out, int offsetMinutes, int count) {
    out += offsetMinutes < 0 ? '-' : '+';
    int magnitude = std::abs(offsetMinutes);
    if (count == 1) {
        AppendNumber(out, magnitude / 60, 1);
        return;
    }
    AppendNumber(out, magnitude / 60, 2);
    if (count >= 3) {
        out += ':';
        AppendNumber(out, magnitude % 60, 2);
    }
}

class Writer {
public:
    // Only references are kept, so the time and the culture must outlive the Writer. ToString uses
    // it within one expression, which keeps even the temporary from ToUniversalTime alive long
    // enough.
    Writer(const DateTime& time, const Culture& culture)
        : time_(time), date_(culture.date()), invariant_(Culture::Invariant().date()) {}

    std::string Write(std::string_view format) {
        std::string out;
        size_t i = 0;
        while (i < format.size()) {
            char c = format[i];
            size_t count = 1;
            while (i + count < format.size() && format[i + count] == c) {
                ++count;
            }
            switch (c) {
                case '\'':
                case '"': {
                    // The run count is ignored here: the search starts just after the opening
                    // quote, so two quotes in a row write nothing. Without a closing quote the
                    // rest of the format is literal.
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
                    if (i + 1 < format.size()) {
                        out += format[i + 1];
                    }
                    i += 2;
                    continue;
                case '%':
                    // "%d": one specifier standing alone.
                    if (i + 1 < format.size() && format[i + 1] != '%') {
                        // With the count fixed at 1, "%dd" is two separate fields: day 7 comes out
                        // as 77.
                        if (!Field(out, format[i + 1], 1)) {
                            out += format[i + 1];
                        }
                        i += 2;
                    } else {
                        ++i;
                    }
                    continue;
                default:
                    if (!Field(out, c, static_cast<int>(count))) {
                        out.append(count, c);
                    }
                    i += count;
                    continue;
            }
        }
        return out;
    }

private:
    // Writes `count` repetitions of specifier `c`; false for a literal character.
    bool Field(std::string& out, char c, int count) {
        switch (c) {
            case 'y': {
                int year = time_.Year();
                // 2007 gives 7 for y, 07 for yy and 2007 for yyyy; year 7 gives 0007 for yyyy.
                if (count <= 2) {
                    AppendNumber(out, year % 100, count);
                } else {
                    AppendNumber(out, year, count);
                }
                return true;
            }
            case 'M':
                if (count <= 2) {
                    AppendNumber(out, time_.Month(), count);
                } else {
                    size_t index = static_cast<size_t>(time_.Month() - 1);
                    out += count == 3 ? Name(date_.abbreviatedMonthNames,
                                             invariant_.abbreviatedMonthNames, index)
                                      : Name(date_.monthNames, invariant_.monthNames, index);
                }
                return true;
            case 'd':
                if (count <= 2) {
                    AppendNumber(out, time_.Day(), count);
                } else {
                    size_t index = static_cast<size_t>(time_.DayOfWeek());
                    out += count == 3 ? Name(date_.abbreviatedDayNames,
                                             invariant_.abbreviatedDayNames, index)
                                      : Name(date_.dayNames, invariant_.dayNames, index);
                }
                return true;
            case 'H':
                AppendNumber(out, time_.Hour(), std::min(count, 2));
                return true;
            case 'h': {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                int hour = time_.Hour() % 12;
                AppendNumber(out, hour == 0 ? 12 : hour, std::min(count, 2));
                return true;
            }
            case 'm':
                AppendNumber(out, time_.Minute(), std::min(count, 2));
                return true;
            case 's':
                AppendNumber(out, time_.Second(), std::min(count, 2));
                return true;
            case 'f':
            case 'F': {
                int digits = std::min(count, 7);
                // Less than one second of ticks has at most 7 digits, so the insert count cannot
                // go negative. 0.05 s is 500000 ticks, padded to 0500000; fff cuts that to 050,
                // and FFF trims it further to 05. Digits are cut, not rounded.
                std::string fraction = std::to_string(time_.Ticks() % DateTime::TicksPerSecond);
                fraction.insert(0, 7 - fraction.size(), '0');
                fraction.resize(static_cast<size_t>(digits));
                if (c == 'F') {
                    size_t end = fraction.find_last_not_of('0');
                    fraction.resize(end == std::string::npos ? 0 : end + 1);
                    // Nothing to show: the point before it goes too.
                    if (fraction.empty() && !out.empty() && out.back() == '.') {
                        out.pop_back();
                    }
                }
                out += fraction;
                return true;
            }
            case 't': {
                const std::string& designator =
                    time_.Hour() < 12 ? date_.amDesignator : date_.pmDesignator;
                out += count == 1 ? FirstCharacter(designator) : std::string_view(designator);
                return true;
            }
            case 'z':
                AppendOffset(out, time_.UtcOffsetMinutes(), count);
                return true;
            case 'K':
                // Offset 0 gives +00:00, not Z.
                AppendOffset(out, time_.UtcOffsetMinutes(), 3);
                return true;
            case 'g':
                out += "A.D.";
                return true;
            case ':':
                // Write consumes the whole run at once, so a doubled separator has to be repeated
                // here.
                for (int i = 0; i < count; ++i) {
                    out += date_.timeSeparator;
                }
                return true;
            case '/':
                for (int i = 0; i < count; ++i) {
                    out += date_.dateSeparator;
                }
                return true;
            default:
                return false;
        }
    }

    const DateTime& time_;
    const Culture::DateData& date_;
    const Culture::DateData& invariant_;
};

}  // namespace

std::string DateTime::ToString(std::string_view format, const Culture& culture) const {
    // A one-letter format is a standard one; "%d" has two characters and so reaches Writer as a
    // single custom field.
    if (format.size() > 1) {
        return Writer(*this, culture).Write(format);
    }
    const Culture::DateData& date = culture.date();
    switch (format.empty() ? 'G' : format[0]) {
        case 'd':
            // The pattern goes straight to Write, so a culture pattern of one letter is not read
            // again as a standard format.
            return Writer(*this, culture).Write(date.shortDatePattern);
        case 't':
            return Writer(*this, culture).Write(date.shortTimePattern);
        case 'T':
            return Writer(*this, culture).Write(date.longTimePattern);
        case 'g':
            return Writer(*this, culture)
                .Write(date.shortDatePattern + " " + date.shortTimePattern);
        case 'G':
            return Writer(*this, culture).Write(date.shortDatePattern + " " + date.longTimePattern);
        case 's':
            // The fixed formats use the invariant culture, so their text does not vary with the
            // culture passed in. This one keeps local time and leaves out the offset.
            return Writer(*this, Culture::Invariant()).Write(kSortable);
        case 'o':
        case 'O':
            return Writer(*this, Culture::Invariant()).Write(kRoundTrip);
        case 'u':
            return Writer(ToUniversalTime(), Culture::Invariant()).Write(kUniversalSortable);
        case 'r':
        case 'R':
            return Writer(ToUniversalTime(), Culture::Invariant()).Write(kRfc1123);
        default:
            Log::Warning("Format: \"" + std::string(format) +
                         "\" is not a date format; the general format is used");
            // G has its own case above, so the recursion ends after one step. A lone specifier
            // such as M or y lands here; %M or %y writes it.
            return ToString("G", culture);
    }
}

}  // namespace engine
