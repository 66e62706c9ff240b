/*
 * Captures a format argument of any supported type in a small tagged union and writes it later
 * through AppendTo. The constructor's if constexpr chain picks kind_ and the matching union member
 * at compile time. Numbers, bool and char are copied, text is kept as a view, and other types are
 * kept as an address paired with an AppendEnum or AppendCustom instantiation that knows the real
 * type. An argument holding text or an address must therefore not outlive its source.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Culture.h"
#include "engine/core/EnumNames.h"

namespace engine {

namespace format_detail {

// Stops ordinary lookup here, so that an unqualified ToString(value) below finds only the
// functions that argument-dependent lookup brings in.
void ToString() = delete;

// Tests const T&, so string literals, const char* and std::string qualify alike.
template <class T>
concept TextLike = std::is_convertible_v<const T&, std::string_view>;

template <class T>
concept MemberToStringWithCulture =
    requires(const T& value, std::string_view format, const Culture& culture) {
        { value.ToString(format, culture) } -> std::convertible_to<std::string>;
    };

template <class T>
concept MemberToStringWithFormat = requires(const T& value, std::string_view format) {
    { value.ToString(format) } -> std::convertible_to<std::string>;
};

template <class T>
concept MemberToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

// Satisfied when the result can be appended to a string; it need not be a std::string itself.
template <class T>
concept FreeToString = requires(const T& value, std::string& out) { out += ToString(value); };

template <class T>
concept HasToString =
    MemberToStringWithCulture<T> || MemberToStringWithFormat<T> || MemberToString<T>;

// What engine::ToString accepts. Enumerations are left out on purpose: they are written by their
// name table (ENGINE_ENUM) or the ToString their own namespace declares, else as their number.
template <class T>
concept Value = std::is_arithmetic_v<T> || TextLike<T> || (HasToString<T> && !std::is_enum_v<T>);

// A named enumeration writes its member's name, or with "D" its number.
template <class E>
void AppendEnum(const void* object, std::string& out, std::string_view format, const Culture&) {
    // Undoes the type erasure: the constructor pairs this instantiation with the address of an E,
    // which makes the cast valid.
    const E value = *static_cast<const E*>(object);
    if (format == "D" || format == "d") {
        out += std::to_string(static_cast<long long>(value));
    } else {
        out += EnumName(value);
    }
}

template <class T>
void AppendCustom(const void* object, std::string& out, std::string_view format,
                  const Culture& culture) {
    const T& value = *static_cast<const T*>(object);
    // The overload taking the most information wins, so a type with several ToString members still
    // receives format and culture.
    if constexpr (MemberToStringWithCulture<T>) {
        out += value.ToString(format, culture);
    } else if constexpr (MemberToStringWithFormat<T>) {
        out += value.ToString(format);
    } else if constexpr (MemberToString<T>) {
        out += value.ToString();
    } else {
        out += ToString(value);
    }
}

}  // namespace format_detail

// One argument of a composite format, held by reference for the length of the call.
class FormatArg {
public:
    // Implicit: the arguments of Format convert in place.
    template <class T>
    FormatArg(const T& value) {
        using U = std::remove_cvref_t<T>;
        // bool and char are integral types too, so they are tested before the integer branches;
        // otherwise true would print as 1.
        if constexpr (std::is_same_v<U, bool>) {
            kind_ = Kind::Bool;
            bool_ = value;
        } else if constexpr (std::is_same_v<U, char>) {
            kind_ = Kind::Char;
            char_ = value;
        } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
            kind_ = Kind::Signed;
            // The width lets hexadecimal output show just the type's own bytes: an int8_t of -1
            // gives FF, not sixteen F digits.
            width_ = sizeof(U);
            signed_ = value;
        } else if constexpr (std::is_integral_v<U>) {
            kind_ = Kind::Unsigned;
            width_ = sizeof(U);
            unsigned_ = value;
        } else if constexpr (std::is_same_v<U, float>) {
            kind_ = Kind::Float;
            float_ = value;
        } else if constexpr (std::is_floating_point_v<U>) {
            kind_ = Kind::Double;
            double_ = static_cast<double>(value);
        } else if constexpr (std::is_pointer_v<U> && format_detail::TextLike<U>) {
            kind_ = Kind::Text;
            // Building a string_view from a null pointer is undefined behaviour, so null becomes
            // empty text.
            text_ = value == nullptr ? std::string_view() : std::string_view(value);
        } else if constexpr (format_detail::TextLike<U>) {
            kind_ = Kind::Text;
            text_ = std::string_view(value);
        } else if constexpr (std::is_enum_v<U> && NamedEnum<U>) {
            // Comes before the ToString test so that a name table takes precedence over a ToString
            // for the same enumeration.
            kind_ = Kind::Custom;
            custom_ = {&value, &format_detail::AppendEnum<U>};
        } else if constexpr (format_detail::HasToString<U> || format_detail::FreeToString<U>) {
            kind_ = Kind::Custom;
            custom_ = {&value, &format_detail::AppendCustom<U>};
        } else if constexpr (std::is_enum_v<U>) {
            using Underlying = std::underlying_type_t<U>;
            // An enumeration with neither names nor a ToString prints as its number, signed or
            // unsigned like its underlying type.
            if constexpr (std::is_signed_v<Underlying>) {
                kind_ = Kind::Signed;
                signed_ = static_cast<Underlying>(value);
            } else {
                kind_ = Kind::Unsigned;
                unsigned_ = static_cast<Underlying>(value);
            }
            width_ = sizeof(Underlying);
        } else {
            // The condition depends on U, so it fails only for a type that reaches this branch.
            static_assert(sizeof(U) == 0,
                          "a format argument needs a number, a text or a ToString of its own");
        }
    }

    // Writes the argument with an item's format string ("0.00", "D2"; empty for the default).
    void AppendTo(std::string& out, std::string_view format, const Culture& culture) const;

private:
    enum class Kind : std::uint8_t { Signed, Unsigned, Float, Double, Bool, Char, Text, Custom };
    struct Custom {
        const void* object;
        void (*append)(const void*, std::string&, std::string_view, const Culture&);
    };

    Kind kind_ = Kind::Text;
    std::uint8_t width_ = 8;
    // kind_ tells which member may be read; the initial text_ matches the initial Kind::Text.
    union {
        std::int64_t signed_;
        std::uint64_t unsigned_;
        float float_;
        double double_;
        bool bool_;
        char char_;
        std::string_view text_{};
        Custom custom_;
    };
};

}  // namespace engine
