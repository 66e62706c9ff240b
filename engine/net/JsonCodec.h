#pragma once

#include "engine/core/EnumNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/net/Json.h"
#include "engine/net/JsonReadError.h"

namespace engine {

// The tree types the codecs read and write: engine::Json, and plain nlohmann::json for code that
// uses it directly.
template <class J>
concept JsonValue = std::same_as<J, nlohmann::json> || std::same_as<J, nlohmann::ordered_json> ||
                    std::same_as<J, Json>;

// How one C++ type maps to JSON. A specialisation provides
//   template <class J> static bool Read(const J& json, T& out, JsonReadError& err);
//   template <class J> static void Write(J& json, const T& value);
// and may give `static constexpr std::string_view kName` for error paths. Read returns false after
// setting err; it may leave `out` partly written (the entry points read into a temporary).
template <class T>
struct JsonCodec {
    static_assert(sizeof(T) == 0,
                  "no JSON codec for this type: list it with ENGINE_RECORD or specialise "
                  "engine::JsonCodec");
};

// ---- records ---------------------------------------------------------------------------------

template <class T>
struct RecordTag {};

template <class Owner, class Member>
struct RecordField {
    std::string_view name;
    Member Owner::*member;
};

template <class Owner, class Member>
constexpr RecordField<Owner, Member> MakeRecordField(std::string_view name, Member Owner::*member) {
    return {name, member};
}

// A record is a type listed with ENGINE_RECORD / ENGINE_RECORD_DERIVED (found by ADL, so the
// record may live in any namespace).
template <class T>
concept JsonRecord = requires {
    { EngineJsonRecordName(RecordTag<T>{}) } -> std::convertible_to<std::string_view>;
    EngineJsonRecordFields(RecordTag<T>{});
};

// ---- enumerations ----------------------------------------------------------------------------

template <class E>
struct EnumRangeTag {};

template <class E>
struct EnumRange {
    E first;
    E last;
};

// An enumeration that declares its range (ENGINE_ENUM_RANGE) is checked against it when read.
template <class E>
concept JsonRangedEnum = std::is_enum_v<E> && requires {
    { EngineEnumRange(EnumRangeTag<E>{}) } -> std::same_as<EnumRange<E>>;
};

namespace json_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The element type that names a container in error paths (a list of HoleInfo reads "HoleInfo").
template <class T>
struct ElementOf {
    using type = void;
};
template <class T, class A>
struct ElementOf<std::vector<T, A>> {
    using type = T;
};
template <class T, std::size_t N>
struct ElementOf<std::array<T, N>> {
    using type = T;
};
template <class T, class C, class A>
struct ElementOf<std::map<std::string, T, C, A>> {
    using type = T;
};
template <class T>
struct ElementOf<std::optional<T>> {
    using type = T;
};

// The double nearest to the float's shortest decimal form (0.1f gives 0.1, not
// 0.10000000149011612): the text written is what a person would write and still reads back to
// the same float.
double JsonFloatValue(float value);

// Member null means "no value": the slot keeps its default. Optionals read null as empty.
template <class T, class J>
bool ReadSlot(const J& json, T& out, JsonReadError& err) {
    if (json.is_null() && !IsOptional<T>::value) {
        return true;
    }
    return JsonCodec<T>::Read(json, out, err);
}

// Appends a member whose key is known to be new: ordered objects are a vector of pairs, and
// looking the key up first would make writing quadratic.
template <class Object>
auto& AppendMember(Object& object, std::string_view key) {
    if constexpr (requires { typename Object::Container; }) {
        return object
            .emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple())
            .second;
    } else {
        return object
            .emplace_hint(object.end(), std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple())
            ->second;
    }
}

// nlohmann's ordered objects have no const lookup by string_view; a linear search is what they
// would do. engine::Json's members have one.
template <class Object>
auto FindMember(const Object& object, std::string_view key) {
    if constexpr (requires { object.find(key); }) {
        return object.find(key);
    } else {
        return std::find_if(object.begin(), object.end(),
                            [key](const auto& member) { return member.first == key; });
    }
}

// The member named `key`, trying `next` first; on a hit `next` moves past it. Members usually come
// in the order the fields are listed, which makes reading a record linear.
template <class Object>
typename Object::const_iterator FindNextMember(const Object& object,
                                               typename Object::const_iterator& next,
                                               std::string_view key) {
    auto found = next;
    if (found == object.end() || found->first != key) {
        found = FindMember(object, key);
        if (found == object.end()) {
            return found;
        }
    }
    next = std::next(found);
    return found;
}

template <class Integer, class J>
bool IntegerInRange(const J& json) {
    using Limits = std::numeric_limits<Integer>;
    switch (json.type()) {
        case J::value_t::number_unsigned:
            return *json.template get_ptr<const typename J::number_unsigned_t*>() <=
                   static_cast<std::uint64_t>(Limits::max());
        case J::value_t::number_integer: {
            const std::int64_t v = *json.template get_ptr<const typename J::number_integer_t*>();
            if constexpr (std::is_signed_v<Integer>) {
                return v >= static_cast<std::int64_t>(Limits::min()) &&
                       v <= static_cast<std::int64_t>(Limits::max());
            } else {
                return v >= 0 && static_cast<std::uint64_t>(v) <= Limits::max();
            }
        }
        default: {
            // Whole doubles only (checked by the caller); the upper bound 2^digits is exact.
            const double v = *json.template get_ptr<const typename J::number_float_t*>();
            return v >= static_cast<double>(Limits::min()) && v < std::ldexp(1.0, Limits::digits);
        }
    }
}

template <class Integer>
std::string IntegerRangeText(Integer first, Integer last) {
    if constexpr (std::is_signed_v<Integer>) {
        return "from " + std::to_string(static_cast<long long>(first)) + " to " +
               std::to_string(static_cast<long long>(last));
    } else {
        return "from " + std::to_string(static_cast<unsigned long long>(first)) + " to " +
               std::to_string(static_cast<unsigned long long>(last));
    }
}

}  // namespace json_detail

template <class T>
constexpr std::string_view JsonTypeName() {
    if constexpr (requires { JsonCodec<T>::kName; }) {
        return JsonCodec<T>::kName;
    } else if constexpr (!std::is_void_v<typename json_detail::ElementOf<T>::type>) {
        return JsonTypeName<typename json_detail::ElementOf<T>::type>();
    } else {
        return "value";
    }
}

// ---- scalars ---------------------------------------------------------------------------------

template <>
struct JsonCodec<bool> {
    template <class J>
    static bool Read(const J& json, bool& out, JsonReadError& err) {
        if (!json.is_boolean()) {
            return err.Expected("boolean", json.type_name());
        }
        out = *json.template get_ptr<const typename J::boolean_t*>();
        return true;
    }
    template <class J>
    static void Write(J& json, bool value) {
        json = value;
    }
};

template <class T>
    requires std::integral<T> && (!std::same_as<T, bool>)
struct JsonCodec<T> {
    template <class J>
    static bool Read(const J& json, T& out, JsonReadError& err) {
        if (!json.is_number()) {
            return err.Expected("number", json.type_name());
        }
        if (json.is_number_float()) {
            const double v = *json.template get_ptr<const typename J::number_float_t*>();
            if (!std::isfinite(v) || std::trunc(v) != v) {
                return err.Expected("integer", json.dump());
            }
        }
        if (!json_detail::IntegerInRange<T>(json)) {
            using Limits = std::numeric_limits<T>;
            return err.Expected(
                "integer " + json_detail::IntegerRangeText<T>(Limits::min(), Limits::max()),
                json.dump());
        }
        switch (json.type()) {
            case J::value_t::number_unsigned:
                out =
                    static_cast<T>(*json.template get_ptr<const typename J::number_unsigned_t*>());
                break;
            case J::value_t::number_integer:
                out = static_cast<T>(*json.template get_ptr<const typename J::number_integer_t*>());
                break;
            default:
                out = static_cast<T>(*json.template get_ptr<const typename J::number_float_t*>());
                break;
        }
        return true;
    }
    template <class J>
    static void Write(J& json, T value) {
        if constexpr (std::is_signed_v<T>) {
            json = static_cast<typename J::number_integer_t>(value);
        } else {
            json = static_cast<typename J::number_unsigned_t>(value);
        }
    }
};

template <class T>
    requires std::same_as<T, float> || std::same_as<T, double>
struct JsonCodec<T> {
    template <class J>
    static bool Read(const J& json, T& out, JsonReadError& err) {
        if (!json.is_number()) {
            return err.Expected("number", json.type_name());
        }
        const double v = json.template get<double>();
        if constexpr (std::same_as<T, float>) {
            // Anything from half an ulp above the largest float would round to infinity.
            const double overflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
            if (std::isfinite(v) && std::fabs(v) >= overflow) {
                return err.Expected("number in float range", json.dump());
            }
        }
        out = static_cast<T>(v);
        return true;
    }
    template <class J>
    static void Write(J& json, T value) {
        // JSON has no NaN or infinity; null reads back as "keep the default".
        if (!std::isfinite(value)) {
            json = nullptr;
        } else if constexpr (std::same_as<T, float>) {
            json = json_detail::JsonFloatValue(value);
        } else {
            json = value;
        }
    }
};

template <>
struct JsonCodec<std::string> {
    template <class J>
    static bool Read(const J& json, std::string& out, JsonReadError& err) {
        if (!json.is_string()) {
            return err.Expected("string", json.type_name());
        }
        out = *json.template get_ptr<const typename J::string_t*>();
        return true;
    }
    template <class J>
    static void Write(J& json, const std::string& value) {
        json = value;
    }
};

template <class E>
    requires std::is_enum_v<E>
struct JsonCodec<E> {
    using Underlying = std::underlying_type_t<E>;

    template <class J>
    static bool Read(const J& json, E& out, JsonReadError& err) {
        Underlying raw{};
        if (!JsonCodec<Underlying>::Read(json, raw, err)) {
            return false;
        }
        if constexpr (NamedEnum<E>) {
            // Enumerations with a name table accept only their members' values, so a record from
            // a file or a peer cannot carry a value that later indexes past a table.
            if (!EnumIsDefined<E>(static_cast<long long>(raw))) {
                return err.Expected("a value of " + EnumInfo<E>().fullName, json.dump());
            }
        } else if constexpr (JsonRangedEnum<E>) {
            constexpr EnumRange<E> range = EngineEnumRange(EnumRangeTag<E>{});
            constexpr auto first = static_cast<Underlying>(range.first);
            constexpr auto last = static_cast<Underlying>(range.last);
            if (raw < first || raw > last) {
                return err.Expected("enum value " + json_detail::IntegerRangeText(first, last),
                                    json.dump());
            }
        }
        out = static_cast<E>(raw);
        return true;
    }
    template <class J>
    static void Write(J& json, E value) {
        JsonCodec<Underlying>::Write(json, static_cast<Underlying>(value));
    }
};

// A raw subtree, for members whose shape the record does not fix.
template <JsonValue T>
struct JsonCodec<T> {
    template <class J>
    static bool Read(const J& json, T& out, JsonReadError&) {
        out = T(json);
        return true;
    }
    template <class J>
    static void Write(J& json, const T& value) {
        json = J(value);
    }
};

// ---- containers ------------------------------------------------------------------------------

template <class T, class A>
struct JsonCodec<std::vector<T, A>> {
    template <class J>
    static bool Read(const J& json, std::vector<T, A>& out, JsonReadError& err) {
        if (!json.is_array()) {
            return err.Expected("array", json.type_name());
        }
        const auto& items = *json.template get_ptr<const typename J::array_t*>();
        out.clear();
        out.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            if constexpr (std::same_as<T, bool>) {
                bool item = false;
                if (!json_detail::ReadSlot(items[i], item, err)) {
                    return err.InIndex(i);
                }
                out[i] = item;
            } else if (!json_detail::ReadSlot(items[i], out[i], err)) {
                return err.InIndex(i);
            }
        }
        return true;
    }
    template <class J>
    static void Write(J& json, const std::vector<T, A>& value) {
        json = J::array();
        auto& items = *json.template get_ptr<typename J::array_t*>();
        items.reserve(value.size());
        for (const T& item : value) {
            JsonCodec<T>::Write(items.emplace_back(), item);
        }
    }
};

template <class T, std::size_t N>
struct JsonCodec<std::array<T, N>> {
    template <class J>
    static bool Read(const J& json, std::array<T, N>& out, JsonReadError& err) {
        if (!json.is_array()) {
            return err.Expected("array", json.type_name());
        }
        const auto& items = *json.template get_ptr<const typename J::array_t*>();
        if (items.size() != N) {
            return err.Expected("array of " + std::to_string(N) + " elements",
                                std::to_string(items.size()) + " elements");
        }
        for (std::size_t i = 0; i < N; ++i) {
            if (!json_detail::ReadSlot(items[i], out[i], err)) {
                return err.InIndex(i);
            }
        }
        return true;
    }
    template <class J>
    static void Write(J& json, const std::array<T, N>& value) {
        json = J::array();
        auto& items = *json.template get_ptr<typename J::array_t*>();
        items.reserve(N);
        for (const T& item : value) {
            JsonCodec<T>::Write(items.emplace_back(), item);
        }
    }
};

template <class T, class C, class A>
struct JsonCodec<std::map<std::string, T, C, A>> {
    template <class J>
    static bool Read(const J& json, std::map<std::string, T, C, A>& out, JsonReadError& err) {
        if (!json.is_object()) {
            return err.Expected("object", json.type_name());
        }
        out.clear();
        for (const auto& [key, item] : *json.template get_ptr<const typename J::object_t*>()) {
            if (!json_detail::ReadSlot(item, out[key], err)) {
                return err.InKey(key);
            }
        }
        return true;
    }
    template <class J>
    static void Write(J& json, const std::map<std::string, T, C, A>& value) {
        json = J::object();
        auto& members = *json.template get_ptr<typename J::object_t*>();
        for (const auto& [key, item] : value) {
            JsonCodec<T>::Write(json_detail::AppendMember(members, key), item);
        }
    }
};

template <class T>
struct JsonCodec<std::optional<T>> {
    template <class J>
    static bool Read(const J& json, std::optional<T>& out, JsonReadError& err) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        return JsonCodec<T>::Read(json, out.emplace(), err);
    }
    template <class J>
    static void Write(J& json, const std::optional<T>& value) {
        if (value) {
            JsonCodec<T>::Write(json, *value);
        } else {
            json = nullptr;
        }
    }
};

template <JsonRecord T>
struct JsonCodec<T> {
    static constexpr std::string_view kName = EngineJsonRecordName(RecordTag<T>{});

    template <class J>
    static bool Read(const J& json, T& out, JsonReadError& err) {
        if (!json.is_object()) {
            return err.Expected("object", json.type_name());
        }
        const auto& members = *json.template get_ptr<const typename J::object_t*>();
        auto next = members.begin();
        return std::apply(
            [&](const auto&... field) {
                return (ReadField(members, next, out, field, err) && ...);
            },
            EngineJsonRecordFields(RecordTag<T>{}));
    }

    template <class J>
    static void Write(J& json, const T& value) {
        json = J::object();
        auto& members = *json.template get_ptr<typename J::object_t*>();
        constexpr auto fields = EngineJsonRecordFields(RecordTag<T>{});
        if constexpr (requires { members.reserve(std::size_t{}); }) {
            members.reserve(std::tuple_size_v<decltype(fields)>);
        }
        std::apply(
            [&](const auto&... field) {
                (WriteField(json_detail::AppendMember(members, field.name), value.*field.member),
                 ...);
            },
            fields);
    }

private:
    template <class Object, class Owner, class Member>
    static bool ReadField(const Object& members, typename Object::const_iterator& next, T& out,
                          const RecordField<Owner, Member>& field, JsonReadError& err) {
        const auto found = json_detail::FindNextMember(members, next, field.name);
        if (found != members.end() &&
            !json_detail::ReadSlot(found->second, out.*field.member, err)) {
            return err.InField(field.name);
        }
        return true;
    }

    template <class J, class Member>
    static void WriteField(J& json, const Member& value) {
        JsonCodec<Member>::Write(json, value);
    }
};

}  // namespace engine
