/*
 * Turns culture-formatted text into numbers by walking it once from the left with a Scanner. Whole
 * numbers become a sign and a 64-bit magnitude, which ParseInteger in the header narrows to the
 * wanted type. Floating point text is rewritten in a plain, culture-free form and given to
 * std::from_chars. Failures come back as a ParseResult with a reason that quotes the text, and
 * overloads without a culture use Culture::Current().
 */
#include "engine/core/NumberParse.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/TextUtil.h"

namespace engine {

using text::EqualsIgnoreCase;
using text::IsSpace;
using text::Trim;

namespace {

// Exponents beyond this are certain to overflow or underflow; the count stops growing there.
constexpr long kExponentCap = 100000;

// The text as quoted in an error, shortened when long.
std::string Quote(std::string_view text) {
    constexpr size_t kShown = 40;
    std::string quoted = "\"";
    quoted += text.substr(0, kShown);
    if (text.size() > kShown) {
        quoted += "...";
    }
    quoted += '"';
    return quoted;
}

// Leaves the text untouched when the prefix does not match. An empty prefix counts as no match;
// otherwise an empty group separator would keep IntegerPart looping forever.
bool Consume(std::string_view& text, std::string_view prefix) {
    if (prefix.empty() || text.substr(0, prefix.size()) != prefix) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

// A cursor over the trimmed text: each step removes what it recognises from the front of rest_, so
// steps must be called in the order the parts are written, with AtEnd last to catch leftovers. It
// holds views and a reference, so the text and culture must outlive it.
class Scanner {
public:
    Scanner(std::string_view text, const Culture& culture)
        : original_(text), rest_(Trim(text)), culture_(culture.number()) {
        const std::string& group = culture_.groupSeparator;
        spaceGroups_ = group == "\u00A0" || group == "\u202F" || group == " ";
    }

    std::string_view rest() const { return rest_; }
    bool AtEnd() const { return rest_.empty(); }

    // True only for a minus; a plus and no sign both give false. At most one sign is taken, so
    // "--5" leaves "-5", which then fails for lack of digits.
    bool Sign() {
        if (Consume(rest_, culture_.negativeSign) || Consume(rest_, "-")) {
            return true;
        }
        if (!Consume(rest_, culture_.positiveSign)) {
            Consume(rest_, "+");
        }
        return false;
    }

    // Digits of the integer part with their group separators; false (with the reason) when
    // the separators do not fall between whole groups.
    bool IntegerPart(std::string& digits, std::string& error) {
        // Digits counted between separators: "1,234,567" gives {1, 3, 3}, and a trailing separator
        // as in "1," gives {1, 0}.
        std::vector<size_t> runs{0};
        for (;;) {
            // The cast matters: std::isdigit is undefined for negative values, which bytes of
            // UTF-8 text can be where char is signed.
            if (!rest_.empty() && std::isdigit(static_cast<unsigned char>(rest_.front()))) {
                digits += rest_.front();
                ++runs.back();
                rest_.remove_prefix(1);
            } else if (GroupSeparator()) {
                runs.push_back(0);
            } else {
                break;
            }
        }
        // Without separators there is nothing to check, so "1234567" passes.
        if (runs.size() > 1 && !GroupsFit(runs)) {
            error = Quote(original_) + " has a misplaced group separator";
            return false;
        }
        return true;
    }

    bool DecimalSeparator() { return Consume(rest_, culture_.decimalSeparator); }

    void Digits(std::string& digits) {
        while (!rest_.empty() && std::isdigit(static_cast<unsigned char>(rest_.front()))) {
            digits += rest_.front();
            rest_.remove_prefix(1);
        }
    }

    // "E+12", "e-3", "E5"; false when there is an exponent letter without digits.
    bool Exponent(long& exponent) {
        exponent = 0;
        if (rest_.empty() || (rest_.front() != 'e' && rest_.front() != 'E')) {
            return true;
        }
        rest_.remove_prefix(1);
        bool negative = Sign();
        std::string digits;
        Digits(digits);
        if (digits.empty()) {
            return false;
        }
        for (char c : digits) {
            // Capping at every digit keeps the product at 1000009 or less, so long cannot overflow
            // however many digits follow.
            exponent = std::min(kExponentCap, exponent * 10 + (c - '0'));
        }
        if (negative) {
            exponent = -exponent;
        }
        return true;
    }

private:
    bool GroupSeparator() {
        if (Consume(rest_, culture_.groupSeparator)) {
            return true;
        }
        // Where the culture groups with a no-break space, people type a plain one.
        return spaceGroups_ &&
               (Consume(rest_, " ") || Consume(rest_, "\u00A0") || Consume(rest_, "\u202F"));
    }

    // Runs of digits between separators, left to right, against the culture's group sizes
    // counted from the right.
    bool GroupsFit(const std::vector<size_t>& runs) const {
        // The last size repeats for all further groups. With sizes {3, 2}, "12,34,567" has runs
        // {2, 2, 3}: 3 fits, 2 fits, and the leftmost 2 is within the repeated 2. With {3},
        // "12,34" fails at once, as its right run is 2.
        const std::vector<int>& sizes = culture_.groupSizes;
        if (sizes.empty()) {
            return false;
        }
        const size_t groups = runs.size();
        for (size_t k = 0; k < groups; ++k) {
            size_t run = runs[groups - 1 - k];
            int size = sizes[std::min(k, sizes.size() - 1)];
            bool leftmost = k == groups - 1;
            // With sizes {3, 0}, "1234,567" passes because 1234 is the only run left, while
            // "1,234,567" fails at 234.
            if (size <= 0) {
                // No grouping beyond this point: only one run may be left.
                return leftmost && run > 0;
            }
            // The leftmost run may be shorter than its group but not empty; the others must match
            // exactly.
            if (leftmost ? (run == 0 || run > static_cast<size_t>(size))
                         : run != static_cast<size_t>(size)) {
                return false;
            }
        }
        return true;
    }

    std::string_view original_;
    std::string_view rest_;
    const Culture::NumberData& culture_;
    bool spaceGroups_ = false;
};

std::string NotANumber(std::string_view text, const char* what) {
    if (Trim(text).empty()) {
        return "an empty text is not " + std::string(what);
    }
    return Quote(text) + " is not " + what;
}

// With comma groups and a decimal point, "-1,234.5E2" is split into "1234", "5" and 2, rebuilt as
// "-1234.5e2" and read as -123450. Conversion goes straight to F, so a float is not rounded first
// as a double.
template <class F>
ParseResult<F> ParseFloating(std::string_view text, const Culture& culture) {
    const Culture::NumberData& data = culture.number();
    Scanner scanner(text, culture);
    const std::string_view trimmed = scanner.rest();
    // The culture's symbols are compared before Sign runs, because the one for negative infinity
    // may itself begin with a minus.
    if (EqualsIgnoreCase(trimmed, data.nanSymbol) || EqualsIgnoreCase(trimmed, "NaN")) {
        return ParseResult<F>::Success(std::numeric_limits<F>::quiet_NaN());
    }
    if (EqualsIgnoreCase(trimmed, data.negativeInfinitySymbol)) {
        return ParseResult<F>::Success(-std::numeric_limits<F>::infinity());
    }
    if (EqualsIgnoreCase(trimmed, data.positiveInfinitySymbol)) {
        return ParseResult<F>::Success(std::numeric_limits<F>::infinity());
    }
    const bool negative = scanner.Sign();
    if (EqualsIgnoreCase(scanner.rest(), "Infinity") || scanner.rest() == "\u221E") {
        F infinity = std::numeric_limits<F>::infinity();
        return ParseResult<F>::Success(negative ? -infinity : infinity);
    }
    std::string integer;
    std::string fraction;
    std::string error;
    if (!scanner.IntegerPart(integer, error)) {
        return ParseResult<F>::Failure(error);
    }
    if (scanner.DecimalSeparator()) {
        scanner.Digits(fraction);
    }
    long exponent = 0;
    // One of the two parts may be missing, so ".5" and "5." are numbers but "." is not. Exponent
    // must run before AtEnd, since it consumes the rest of the text.
    if ((integer.empty() && fraction.empty()) || !scanner.Exponent(exponent) || !scanner.AtEnd()) {
        return ParseResult<F>::Failure(NotANumber(text, "a number"));
    }

    std::string normal = negative ? "-" : "";
    normal += integer.empty() ? "0" : integer;
    if (!fraction.empty()) {
        normal += '.';
        normal += fraction;
    }
    normal += 'e';
    normal += std::to_string(exponent);
    F value = 0;
    auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value,
                                  std::chars_format::general);
    // from_chars reports overflow and underflow with the same code, so the decimal position of the
    // first non-zero digit decides. "1e400" gives 0 + 400 = 400 and is an error; "0.001e-400"
    // gives -3 - 400 = -403 and reads as zero, keeping its sign.
    if (result.ec == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large is an error.
        size_t firstInteger = integer.find_first_not_of('0');
        long magnitude = firstInteger != std::string::npos
                             ? static_cast<long>(integer.size() - firstInteger) - 1 + exponent
                             : -static_cast<long>(fraction.find_first_not_of('0')) - 1 + exponent;
        if (magnitude >= 0) {
            return ParseResult<F>::Failure(parse_detail::OutOfRange(text));
        }
        value = negative ? -F(0) : F(0);
    } else if (result.ec != std::errc() || result.ptr != normal.data() + normal.size()) {
        return ParseResult<F>::Failure(NotANumber(text, "a number"));
    }
    if (std::isinf(value)) {
        return ParseResult<F>::Failure(parse_detail::OutOfRange(text));
    }
    return ParseResult<F>::Success(value);
}

}  // namespace

namespace parse_detail {

std::string OutOfRange(std::string_view text) {
    return Quote(text) + " is out of range";
}

// The sign stays apart from the magnitude because the smallest int64 has magnitude 2^63, one more
// than a positive int64 can hold. A decimal part or exponent counts as leftover text, so "5.0" is
// refused.
ParseResult<std::pair<bool, std::uint64_t>> ParseWhole(std::string_view text,
                                                       const Culture& culture) {
    using Result = ParseResult<std::pair<bool, std::uint64_t>>;
    Scanner scanner(text, culture);
    const bool negative = scanner.Sign();
    std::string digits;
    std::string error;
    if (!scanner.IntegerPart(digits, error)) {
        return Result::Failure(error);
    }
    if (digits.empty() || !scanner.AtEnd()) {
        return Result::Failure(NotANumber(text, "a whole number"));
    }
    std::uint64_t magnitude = 0;
    for (char c : digits) {
        auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, as unsigned arithmetic would wrap silently. At
        // 1844674407370955161 a further 5 still gives the largest 64-bit value; for a 6 the limit
        // drops to 1844674407370955160 and the text is refused.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
            return Result::Failure(OutOfRange(text));
        }
        magnitude = magnitude * 10 + digit;
    }
    return Result::Success({negative, magnitude});
}

}  // namespace parse_detail

// ParseInteger checks the range of int: "-2147483648" is accepted, "2147483648" is out of range.
ParseResult<int> ParseInt(std::string_view text, const Culture& culture) {
    return ParseInteger<int>(text, culture);
}

// The result depends on the current culture: "1.234" is 1234 where the point separates groups of
// three and an error where it is the decimal separator.
ParseResult<int> ParseInt(std::string_view text) {
    return ParseInt(text, Culture::Current());
}

ParseResult<std::int64_t> ParseInt64(std::string_view text, const Culture& culture) {
    return ParseInteger<std::int64_t>(text, culture);
}

ParseResult<std::int64_t> ParseInt64(std::string_view text) {
    return ParseInt64(text, Culture::Current());
}

ParseResult<float> ParseFloat(std::string_view text, const Culture& culture) {
    return ParseFloating<float>(text, culture);
}

ParseResult<float> ParseFloat(std::string_view text) {
    return ParseFloat(text, Culture::Current());
}

ParseResult<double> ParseDouble(std::string_view text, const Culture& culture) {
    return ParseFloating<double>(text, culture);
}

ParseResult<double> ParseDouble(std::string_view text) {
    return ParseDouble(text, Culture::Current());
}

// Takes no culture, and accepts no other spellings: "1" and "yes" are failures, not true.
ParseResult<bool> ParseBool(std::string_view text) {
    std::string_view trimmed = Trim(text);
    if (EqualsIgnoreCase(trimmed, "true")) {
        return ParseResult<bool>::Success(true);
    }
    if (EqualsIgnoreCase(trimmed, "false")) {
        return ParseResult<bool>::Success(false);
    }
    return ParseResult<bool>::Failure(Quote(text) + " is neither true nor false");
}

}  // namespace engine
