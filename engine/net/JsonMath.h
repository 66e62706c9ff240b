/*
 * Reads and writes small fixed sets of float components as JSON objects, driven by one table per
 * type. Each JsonComponents specialisation pairs member names with member pointers, and the single
 * JsonCodec below walks that table in both directions. Reading goes through a local copy and
 * reports failures by component name through JsonReadError; writing appends the members in table
 * order.
 */
#pragma once

// Math types in records: vectors as {"x","y","z"}, quaternions as {"x","y","z","w"}, colours as
// {"r","g","b","a"}. A missing (or null) component reads as 0, even where the type's own default
// differs (a quaternion's w, a colour's alpha), so a payload means the same whatever it is read
// into.

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/net/JsonCodec.h"
#include "engine/net/JsonReadError.h"

namespace engine {

// Left undefined on purpose: only a specialisation with kFields satisfies the constraint on the
// codec below, so supporting another type of this shape takes just a new table.
template <class T>
struct JsonComponents;

template <>
struct JsonComponents<Vector2> {
    static constexpr std::string_view kName = "Vector2";
    static constexpr std::array<RecordField<Vector2, float>, 2> kFields = {
        {{"x", &Vector2::x}, {"y", &Vector2::y}}};
};

template <>
struct JsonComponents<Vector3> {
    static constexpr std::string_view kName = "Vector3";
    static constexpr std::array<RecordField<Vector3, float>, 3> kFields = {
        {{"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}}};
};

template <>
struct JsonComponents<Vector4> {
    static constexpr std::string_view kName = "Vector4";
    static constexpr std::array<RecordField<Vector4, float>, 4> kFields = {
        {{"x", &Vector4::x}, {"y", &Vector4::y}, {"z", &Vector4::z}, {"w", &Vector4::w}}};
};

template <>
struct JsonComponents<Quaternion> {
    static constexpr std::string_view kName = "Quaternion";
    static constexpr std::array<RecordField<Quaternion, float>, 4> kFields = {
        {{"x", &Quaternion::x},
         {"y", &Quaternion::y},
         {"z", &Quaternion::z},
         {"w", &Quaternion::w}}};
};

template <>
struct JsonComponents<Color> {
    static constexpr std::string_view kName = "Color";
    static constexpr std::array<RecordField<Color, float>, 4> kFields = {
        {{"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}}};
};

template <class T>
    requires requires { JsonComponents<T>::kFields; }
struct JsonCodec<T> {
    static constexpr std::string_view kName = JsonComponents<T>::kName;

    template <class J>
    static bool Read(const J& json, T& out, JsonReadError& err) {
        if (!json.is_object()) {
            return err.Expected("object", json.type_name());
        }
        // The object check above guarantees that this pointer is not null.
        const auto& members = *json.template get_ptr<const typename J::object_t*>();
        auto next = members.begin();
        // Components are read into a copy, so a failure halfway leaves out untouched.
        T value = out;
        for (const auto& component : JsonComponents<T>::kFields) {
            float& slot = value.*component.member;
            // Zeroed before the look-up, so an absent component does not keep its old value:
            // {"x":1,"z":3} read into a Vector3 of (7,8,9) gives (1,0,3).
            slot = 0.0f;
            const auto found = json_detail::FindNextMember(members, next, component.name);
            if (found != members.end() && !json_detail::ReadSlot(found->second, slot, err)) {
                return err.InField(component.name);
            }
        }
        out = value;
        return true;
    }

    template <class J>
    static void Write(J& json, const T& value) {
        json = J::object();
        auto& members = *json.template get_ptr<typename J::object_t*>();
        // Object tables differ by JSON type, and not every one has reserve, so the call is
        // compiled only where it exists.
        if constexpr (requires { members.reserve(std::size_t{}); }) {
            members.reserve(JsonComponents<T>::kFields.size());
        }
        // The table was just emptied and the names within each kFields are distinct, so appending
        // cannot produce a duplicate key.
        for (const auto& component : JsonComponents<T>::kFields) {
            JsonCodec<float>::Write(json_detail::AppendMember(members, component.name),
                                    value.*component.member);
        }
    }
};

}  // namespace engine
