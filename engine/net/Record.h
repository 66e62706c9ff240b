#pragma once

// Records: plain structs exchanged with services, saved games and network payloads, read and
// written as JSON by field name.
//
//   struct HoleInfo { int par = 3; float length = 0; };
//   ENGINE_RECORD(HoleInfo, par, length);
//
//   struct GameInfo { int courseId = 0; std::vector<HoleInfo> holesInfo; };
//   ENGINE_RECORD(GameInfo, courseId, holesInfo);
//
//   struct SavedGame : GameInfo { int currentHole = 0; };
//   ENGINE_RECORD_DERIVED(SavedGame, GameInfo, currentHole);   // base fields come first
//
// Place the macro after the struct, in the struct's namespace (for a nested struct, after the
// enclosing class with the qualified name). Reading:
//   - a missing member keeps the field's C++ default, and so does a member that is null
//     (an optional field reads null as empty);
//   - unknown members are ignored;
//   - a member of the wrong type fails the whole read with the field path
//     ("GameInfo.holesInfo[2].par: expected number, found string"), and the target is untouched;
//   - integers must be whole and in range of the field's type; a float field takes any number;
//   - a std::array field needs exactly its length.
// Writing gives every field, in the order listed; an empty optional is written as null.
//
// Field types: bool, every integer width, float (written as its shortest decimal), double,
// std::string, enumerations (as numbers), std::vector, std::array, std::map<std::string, T>,
// std::optional, engine::Json (any subtree), other records, and the math types of JsonMath.h.

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/net/Json.h"
#include "engine/net/JsonCodec.h"
#include "engine/net/JsonMath.h"
#include "engine/net/JsonReadError.h"

namespace engine {

namespace json_detail {

template <class Tuple>
constexpr bool RecordFieldNamesUnique(const Tuple& fields) {
    return std::apply(
        [](const auto&... field) {
            const std::string_view names[] = {field.name..., std::string_view{}};
            const std::size_t count = sizeof...(field);
            for (std::size_t i = 0; i < count; ++i) {
                for (std::size_t j = 0; j < i; ++j) {
                    if (names[i] == names[j]) {
                        return false;
                    }
                }
            }
            return true;
        },
        fields);
}

// nlohmann's from_json reports faults by throwing; the engine's entry points below never do.
template <class J, class T>
void ReadOrThrow(const J& json, T& value) {
    T read{};
    JsonReadError err;
    if (!JsonCodec<T>::Read(json, read, err)) {
        throw J::type_error::create(302, err.Message(JsonTypeName<T>()), nullptr);
    }
    value = std::move(read);
}

}  // namespace json_detail

// Reads `json` into `out`. On error returns the message and leaves `out` as it was. Never throws.
template <class T>
[[nodiscard]] std::optional<std::string> FromJson(const Json& json, T& out) {
    try {
        T read{};
        JsonReadError err;
        if (!JsonCodec<T>::Read(json, read, err)) {
            return err.Message(JsonTypeName<T>());
        }
        out = std::move(read);
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(JsonTypeName<T>()) + ": " + e.what();
    }
}

// Parses and reads; a malformed text gives "<Type>: parse error at line 1, column 9: ...".
template <class T>
[[nodiscard]] std::optional<std::string> FromJsonText(std::string_view text, T& out) {
    ParsedJson parsed = ParseJson(text);
    if (!parsed.ok()) {
        return std::string(JsonTypeName<T>()) + ": " + parsed.error;
    }
    return FromJson(parsed.value, out);
}

template <class T>
Json ToJson(const T& value) {
    Json json;
    JsonCodec<T>::Write(json, value);
    return json;
}

template <class T>
std::string ToJsonText(const T& value, int indent = -1) {
    return DumpJson(ToJson(value), indent);
}

}  // namespace engine

// ---- macros ----------------------------------------------------------------------------------

// Field lists are expanded by repeated rescanning (up to 256 fields).
#define ENGINE_RECORD_PARENS ()
#define ENGINE_RECORD_EXPAND(...) \
    ENGINE_RECORD_EXPAND4(        \
        ENGINE_RECORD_EXPAND4(ENGINE_RECORD_EXPAND4(ENGINE_RECORD_EXPAND4(__VA_ARGS__))))
#define ENGINE_RECORD_EXPAND4(...) \
    ENGINE_RECORD_EXPAND3(         \
        ENGINE_RECORD_EXPAND3(ENGINE_RECORD_EXPAND3(ENGINE_RECORD_EXPAND3(__VA_ARGS__))))
#define ENGINE_RECORD_EXPAND3(...) \
    ENGINE_RECORD_EXPAND2(         \
        ENGINE_RECORD_EXPAND2(ENGINE_RECORD_EXPAND2(ENGINE_RECORD_EXPAND2(__VA_ARGS__))))
#define ENGINE_RECORD_EXPAND2(...) \
    ENGINE_RECORD_EXPAND1(         \
        ENGINE_RECORD_EXPAND1(ENGINE_RECORD_EXPAND1(ENGINE_RECORD_EXPAND1(__VA_ARGS__))))
#define ENGINE_RECORD_EXPAND1(...) __VA_ARGS__

#define ENGINE_RECORD_FIELDS(Type, ...) \
    __VA_OPT__(ENGINE_RECORD_EXPAND(ENGINE_RECORD_FIELDS_NEXT(Type, __VA_ARGS__)))
#define ENGINE_RECORD_FIELDS_NEXT(Type, field, ...) \
    ::engine::MakeRecordField(#field, &Type::field) \
        __VA_OPT__(, ENGINE_RECORD_FIELDS_AGAIN ENGINE_RECORD_PARENS(Type, __VA_ARGS__))
#define ENGINE_RECORD_FIELDS_AGAIN() ENGINE_RECORD_FIELDS_NEXT

#define ENGINE_RECORD_COMMON(Type)                                                                \
    [[maybe_unused]] constexpr std::string_view EngineJsonRecordName(::engine::RecordTag<Type>) { \
        return #Type;                                                                             \
    }                                                                                             \
    template <class EngineJsonType>                                                               \
        requires ::engine::JsonValue<EngineJsonType>                                              \
    void to_json(EngineJsonType& json, const Type& value) {                                       \
        ::engine::JsonCodec<Type>::Write(json, value);                                            \
    }                                                                                             \
    template <class EngineJsonType>                                                               \
        requires ::engine::JsonValue<EngineJsonType>                                              \
    void from_json(const EngineJsonType& json, Type& value) {                                     \
        ::engine::json_detail::ReadOrThrow(json, value);                                          \
    }                                                                                             \
    static_assert(::engine::json_detail::RecordFieldNamesUnique(                                  \
                      EngineJsonRecordFields(::engine::RecordTag<Type>{})),                       \
                  "a record lists a field name twice")

// ENGINE_RECORD(Type, field, field, ...);
#define ENGINE_RECORD(Type, ...)                                                        \
    [[maybe_unused]] constexpr auto EngineJsonRecordFields(::engine::RecordTag<Type>) { \
        return std::make_tuple(ENGINE_RECORD_FIELDS(Type, __VA_ARGS__));                \
    }                                                                                   \
    ENGINE_RECORD_COMMON(Type)

// ENGINE_RECORD_DERIVED(Type, Base, field, ...); Base is itself a record; its fields come first.
#define ENGINE_RECORD_DERIVED(Type, Base, ...)                                              \
    [[maybe_unused]] constexpr auto EngineJsonRecordFields(::engine::RecordTag<Type>) {     \
        static_assert(std::is_base_of_v<Base, Type>, #Type " does not derive from " #Base); \
        return std::tuple_cat(EngineJsonRecordFields(::engine::RecordTag<Base>{}),          \
                              std::make_tuple(ENGINE_RECORD_FIELDS(Type, __VA_ARGS__)));    \
    }                                                                                       \
    ENGINE_RECORD_COMMON(Type)

// ENGINE_ENUM_RANGE(Enum, first, last); values outside [first, last] fail to read.
#define ENGINE_ENUM_RANGE(Enum, first, last)                                            \
    constexpr ::engine::EnumRange<Enum> EngineEnumRange(::engine::EnumRangeTag<Enum>) { \
        return {first, last};                                                           \
    }                                                                                   \
    static_assert(static_cast<std::underlying_type_t<Enum>>(first) <=                   \
                      static_cast<std::underlying_type_t<Enum>>(last),                  \
                  "enum range " #first " .. " #last " is empty")
