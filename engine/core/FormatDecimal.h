#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::format_detail {

// A finite number as decimal digits: the value is 0.d1d2d3... x 10^scale. No leading or trailing
// zero digits are kept; zero has no digits and scale 0.
struct FormatDecimal {
    bool negative = false;
    std::string digits;
    int scale = 0;

    bool IsZero() const { return digits.empty(); }
    // The digit at index i of digits, '0' outside them.
    char DigitAt(long i) const {
        return i >= 0 && i < static_cast<long>(digits.size()) ? digits[static_cast<size_t>(i)]
                                                              : '0';
    }

    static FormatDecimal FromMagnitude(std::uint64_t magnitude, bool negative);
    // The shortest decimal that reads back as the same value.
    static FormatDecimal FromShortest(double value);
    static FormatDecimal FromShortest(float value);

    // Keeps the first `keep` digits, rounding half away from zero.
    void Round(long keep);
};

// Whether a group separator follows the integer digit that has `rightCount` digits after it, for
// the given group sizes (the last repeats; 0 ends grouping). Sizes must not be empty.
bool IsGroupBoundary(const std::vector<int>& sizes, long rightCount);

}  // namespace engine::format_detail
