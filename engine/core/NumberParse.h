#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Culture.h"

// Reading numbers typed or stored in a culture. White space around the number is allowed, a
// leading sign, group separators only between whole groups of the integer part ("1,234,567",
// not "12,34" nor "1.5" in es-ES), and for floating point numbers the culture's decimal
// separator, an exponent ("1.5E-3") and the NaN and infinity symbols. Anything else is an error
// with a reason; a bad number never reads as 0.
namespace engine {

template <class T>
class ParseResult {
public:
    static ParseResult Success(T value) { return ParseResult(std::move(value), {}); }
    static ParseResult Failure(std::string error) {
        return ParseResult(std::nullopt, std::move(error));
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Throws std::bad_optional_access on a failure.
    const T& value() const { return value_.value(); }
    const T& operator*() const { return *value_; }
    T value_or(T fallback) const { return value_.value_or(std::move(fallback)); }
    const std::optional<T>& optional() const { return value_; }
    // Why the text was refused; empty on success.
    const std::string& error() const { return error_; }

private:
    ParseResult(std::optional<T> value, std::string error)
        : value_(std::move(value)), error_(std::move(error)) {}

    std::optional<T> value_;
    std::string error_;
};

namespace parse_detail {
// Reads a whole number into its sign (true: negative) and magnitude.
ParseResult<std::pair<bool, std::uint64_t>> ParseWhole(std::string_view text,
                                                       const Culture& culture);
std::string OutOfRange(std::string_view text);
}  // namespace parse_detail

template <std::integral T>
ParseResult<T> ParseInteger(std::string_view text, const Culture& culture) {
    auto whole = parse_detail::ParseWhole(text, culture);
    if (!whole) {
        return ParseResult<T>::Failure(whole.error());
    }
    auto [negative, magnitude] = *whole;
    using Wide = std::uint64_t;
    if constexpr (std::is_signed_v<T>) {
        const Wide max = static_cast<Wide>(std::numeric_limits<T>::max());
        if (!negative && magnitude <= max) {
            return ParseResult<T>::Success(static_cast<T>(magnitude));
        }
        if (negative && magnitude <= max + 1) {
            // Through the unsigned type: -magnitude of the minimum does not fit before the cast.
            return ParseResult<T>::Success(
                static_cast<T>(static_cast<std::make_signed_t<Wide>>(~magnitude + 1)));
        }
    } else {
        if (magnitude <= static_cast<Wide>(std::numeric_limits<T>::max()) &&
            (!negative || magnitude == 0)) {
            return ParseResult<T>::Success(static_cast<T>(magnitude));
        }
    }
    return ParseResult<T>::Failure(parse_detail::OutOfRange(text));
}

ParseResult<int> ParseInt(std::string_view text, const Culture& culture);
ParseResult<int> ParseInt(std::string_view text);
ParseResult<std::int64_t> ParseInt64(std::string_view text, const Culture& culture);
ParseResult<std::int64_t> ParseInt64(std::string_view text);
ParseResult<float> ParseFloat(std::string_view text, const Culture& culture);
ParseResult<float> ParseFloat(std::string_view text);
ParseResult<double> ParseDouble(std::string_view text, const Culture& culture);
ParseResult<double> ParseDouble(std::string_view text);
// "true" or "false" in any case, with white space around.
ParseResult<bool> ParseBool(std::string_view text);

}  // namespace engine
