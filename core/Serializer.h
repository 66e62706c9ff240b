#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/net/Record.h"

namespace Tarsel {

// Copies a record's members to a list of values and back, members in the order of their names.
// T is a record listed with ENGINE_RECORD; its listed fields are its members (a C++ record has
// no properties, so the property list is always empty).
template <class T>
class Serializer {
public:
    using Values = std::vector<std::any>;
    using Names = std::vector<std::string>;

    static Values Serialize(const T& obj, const Names& dontSerialize = {}) {
        Values values;
        for (const Member& member : Members()) {
            if (!Skipped(member.name, dontSerialize)) {
                values.push_back(member.get(obj));
            }
        }
        return values;
    }

    // Throws std::out_of_range when data is shorter than the members it fills and
    // std::invalid_argument when a value has another type than its member; obj is then left
    // as it was.
    static void Deserialize(const Values& data, T& obj, const Names& dontSerialize = {}) {
        std::vector<const Member*> used;
        for (const Member& member : Members()) {
            if (!Skipped(member.name, dontSerialize)) {
                used.push_back(&member);
            }
        }
        if (data.size() < used.size()) {
            throw std::out_of_range("Serializer: " + std::to_string(data.size()) + " values for " +
                                    std::to_string(used.size()) + " members");
        }
        for (std::size_t i = 0; i < used.size(); ++i) {
            if (!used[i]->fits(data[i])) {
                throw std::invalid_argument("Serializer: value " + std::to_string(i) +
                                            " does not fit the member " +
                                            std::string(used[i]->name));
            }
        }
        for (std::size_t i = 0; i < used.size(); ++i) {
            used[i]->set(obj, data[i]);
        }
    }

    static Names GetProperties(const T&) { return {}; }

    static Names GetFields(const T&) {
        Names names;
        for (const Member& member : Members()) {
            names.emplace_back(member.name);
        }
        return names;
    }

private:
    struct Member {
        std::string_view name;
        std::function<std::any(const T&)> get;
        std::function<bool(const std::any&)> fits;
        std::function<void(T&, const std::any&)> set;
    };

    static bool Skipped(std::string_view name, const Names& dontSerialize) {
        return std::find(dontSerialize.begin(), dontSerialize.end(), name) != dontSerialize.end();
    }

    static const std::vector<Member>& Members() {
        static const std::vector<Member> members = [] {
            std::vector<Member> list;
            std::apply(
                [&list](const auto&... field) {
                    (list.push_back(Describe(field.name, field.member)), ...);
                },
                EngineJsonRecordFields(engine::RecordTag<T>{}));
            std::sort(list.begin(), list.end(),
                      [](const Member& a, const Member& b) { return a.name < b.name; });
            return list;
        }();
        return members;
    }

    template <class Owner, class Value>
    static Member Describe(std::string_view name, Value Owner::*pointer) {
        return Member{
            name,
            [pointer](const T& obj) { return std::any(obj.*pointer); },
            [](const std::any& value) { return std::any_cast<Value>(&value) != nullptr; },
            [pointer](T& obj, const std::any& value) {
                obj.*pointer = std::any_cast<Value>(value);
            },
        };
    }
};

}  // namespace Tarsel
