#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Culture.h"
#include "engine/core/FormatArg.h"

// Composite formatting: "{index[,alignment][:format]}" items, "{{" and "}}" for braces.
//
// Numbers take standard formats ("N0", "F2", "D3", "P0", "E", "G5", "X", "R") and custom ones
// ("0.00", "#,##0", "###.00", "0.##;(0.##);zero"). Halves round away from zero. A float or
// double is first taken as its shortest round-trip decimal and that decimal is rounded, so
// 0.125f -> "0.13" and 2.675 -> "2.68" with "0.00", although the binary values lie just below.
// Callers that want halves to even round the value before formatting it.
//
// The default format of a float or double is its shortest round-trip text in the culture
// ("0.1", "1E-07", "1,5" in es-ES); exponent form is used below 1E-04 and from 1E+09 (float) or
// 1E+17 (double) on. No value that reads as zero is written with a minus sign ("0", "0.00").
// bool writes "True"/"False"; texts are written as they are; any other type is written by its
// ToString(format, culture), ToString(format) or ToString(), or by a ToString(value) of its own
// namespace; an enumeration declared with ENGINE_ENUM writes its member's name ("D": its number),
// one without a name table or a ToString is written as its number.
//
// A malformed item (an unclosed brace, a missing argument) is copied to the result as it stands
// and reported in a log warning; formatting never throws.
namespace engine {

namespace format_detail {
std::string FormatComposite(const Culture& culture, std::string_view format,
                            std::span<const FormatArg> args);
}

template <class... Args>
std::string Format(const Culture& culture, std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return format_detail::FormatComposite(culture, format, list);
}

// In the current culture.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return Format(Culture::Current(), format, args...);
}

template <class... Args>
std::string FormatInvariant(std::string_view format, const Args&... args) {
    return Format(Culture::Invariant(), format, args...);
}

// One value with one format ("0.00", "N2"; empty for the default).
template <format_detail::Value T>
std::string ToString(const T& value, std::string_view format, const Culture& culture) {
    std::string out;
    FormatArg(value).AppendTo(out, format, culture);
    return out;
}

template <format_detail::Value T>
std::string ToString(const T& value, std::string_view format = {}) {
    return ToString(value, format, Culture::Current());
}

template <format_detail::Value T>
std::string ToString(const T& value, const Culture& culture) {
    return ToString(value, std::string_view(), culture);
}

template <format_detail::Value T>
std::string ToStringInvariant(const T& value, std::string_view format = {}) {
    return ToString(value, format, Culture::Invariant());
}

}  // namespace engine
