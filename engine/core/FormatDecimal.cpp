/*
 * Converts integers and floating point values to decimal digits with a scale, and rounds that
 * form. Conversions and rounding that cuts digits finish through Trim, so an empty digit string
 * reliably means zero.
 */
#include "engine/core/FormatDecimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::format_detail {

namespace {

// Dropping trailing zeros leaves the value alone because the scale counts from the front; zero
// gets scale 0.
void Trim(FormatDecimal& number) {
    size_t end = number.digits.find_last_not_of('0');
    number.digits.resize(end == std::string::npos ? 0 : end + 1);
    if (number.digits.empty()) {
        number.scale = 0;
    }
}

// Reads the "d.ddde+xx" text of std::to_chars in scientific form.
template <class F>
FormatDecimal Shortest(F value) {
    FormatDecimal number;
    number.negative = std::signbit(value);
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                std::chars_format::scientific);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            number.digits += c;
        }
    }
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // The point moves from behind the first digit to in front of it: "1.234e+03" becomes digits
    // 1234 with scale 4.
    number.scale = exponent + 1;
    Trim(number);
    return number;
}

}  // namespace

FormatDecimal FormatDecimal::FromMagnitude(std::uint64_t magnitude, bool negative) {
    FormatDecimal number;
    number.negative = negative;
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    number.digits.assign(buffer, result.ptr);
    number.scale = static_cast<int>(number.digits.size());
    Trim(number);
    return number;
}

FormatDecimal FormatDecimal::FromShortest(double value) {
    return Shortest(value);
}

FormatDecimal FormatDecimal::FromShortest(float value) {
    return Shortest(value);
}

void FormatDecimal::Round(long keep) {
    if (keep >= static_cast<long>(digits.size())) {
        return;
    }
    // The cut lies left of even the first digit's neighbour, so nothing can round up: 0.004 to one
    // decimal has keep -1.
    if (keep < 0) {
        digits.clear();
        scale = 0;
        return;
    }
    bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (up) {
        // Nines that carry would become trailing zeros, so they are removed.
        while (!digits.empty() && digits.back() == '9') {
            digits.pop_back();
        }
        // The carry ran off the front: 9.96 to one decimal goes from 99 to digit 1 with scale 2,
        // which is 10.
        if (digits.empty()) {
            digits = "1";
            ++scale;
        } else {
            ++digits.back();
        }
    }
    Trim(*this);
}

bool IsGroupBoundary(const std::vector<int>& sizes, long rightCount) {
    long total = 0;
    for (size_t i = 0; total < rightCount; ++i) {
        // Sizes {3, 2} give boundaries at 3, 5, 7; {3, 0} gives just 3.
        int size = sizes[std::min(i, sizes.size() - 1)];
        if (size <= 0) {
            return false;
        }
        total += size;
    }
    return total == rightCount;
}

}  // namespace engine::format_detail
